#pragma once

#include <cstdint>
#include <optional>

namespace quillmere {

// Interface languages, numbered as the LanguageID setting stores them.
enum class Language : std::uint8_t {
  Automatic = 0,  // chosen from the system language
  English = 1,
  SimplifiedChinese = 2,
  TraditionalChinese = 3,
};

// The language a stored LanguageID names; nothing for a value outside 0 to 3.
std::optional<Language> languageFromSetting(std::int32_t value);

// The language an automatic choice makes for a language identifier (LCID,
// the form the system language is known in, see SystemLanguage.h): Chinese of
// the People's Republic and of Singapore gives Simplified, every other
// Chinese Traditional, anything else English. The one mapping from the
// system's locale to a language.
Language languageForLangId(std::uint16_t langId);

// Sets the interface language; Automatic chooses from the system language.
// Also switches Qt's own texts (standard buttons of message boxes and dialogs).
void setLanguage(Language language);

// The interface language in effect, never Automatic: chosen from the system
// first when none is set yet.
Language currentLanguage();

// Back to the state at program start, when no language is chosen.
void resetLanguage();

}  // namespace quillmere
