#pragma once

#include <QString>

#include <cstdint>

namespace quillmere {

// Interface languages, as the LanguageID setting stores them.
inline constexpr std::uint8_t LanguageAuto = 0;
inline constexpr std::uint8_t LanguageEnglish = 1;
inline constexpr std::uint8_t LanguageChineseSimp = 2;
inline constexpr std::uint8_t LanguageChineseTrad = 3;

// The first string identifier of a language's table: 41000, 41100, 41200 for
// 1, 2, 3, computed in 16 bits as ((value AND 0x7F) - 1) * 100 + 41000.
std::uint16_t LanguageOffset(std::uint8_t language);

// The language that an automatic choice makes for a Windows language
// identifier: Chinese of the People's Republic gives 2, every other Chinese 3,
// anything else 1.
std::uint8_t LanguageFromLangId(std::uint16_t langId);

// Sets the interface language (0 chooses from the system language). Also
// switches Qt's own texts (standard buttons of message boxes and dialogs).
void SetLanguage(std::uint8_t language);

// The offset of the current language; 0 until a language is chosen.
std::uint16_t TextOffset();

// Back to the state at program start, when no language is chosen.
void ResetTextOffset();

// The text of an index in the current language, choosing the language from
// the system first when none is chosen yet; empty for an unknown index.
QString LoadText(int index);

}  // namespace quillmere
