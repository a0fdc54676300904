/*
 * Keeps the current interface language as one shared number, the first string identifier of its
 * table, and adds text indexes to it. Zero means that no language is chosen, which makes the first
 * LoadText choose one from the system.
 */
#include "settings/uRCLanguage.h"

#include "settings/QtTranslations.h"
#include "settings/SystemLanguage.h"
#include "settings/TextTable.h"

#include <array>

namespace quillmere {

namespace {

std::uint16_t g_textOffset = 0;

constexpr std::uint16_t kPrimaryChinese = 4;
constexpr std::uint16_t kSubChinesePrc = 2;

// Primary language of languages 1, 2 and 3.
constexpr std::array<std::uint16_t, 3> kPrimaryLanguages = {9, kPrimaryChinese, kPrimaryChinese};

}  // namespace

std::uint16_t LanguageOffset(std::uint8_t language) {
  // The largest result, for 127, is 53600 and still fits in 16 bits.
  return static_cast<std::uint16_t>(((language & 0x7F) - 1) * 100 + 41000);
}

std::uint8_t LanguageFromLangId(std::uint16_t langId) {
  // The low ten bits hold the primary language and the rest the variant: 2052 splits into 4 and 2,
  // giving simplified Chinese.
  const std::uint16_t primary = langId & 0x3FF;
  const std::uint16_t sub = langId >> 10;
  if (primary == kPrimaryChinese)
    return sub == kSubChinesePrc ? LanguageChineseSimp : LanguageChineseTrad;
  for (std::size_t i = 0; i < kPrimaryLanguages.size(); ++i)
    if (kPrimaryLanguages[i] == primary) return static_cast<std::uint8_t>(i + 1);
  return LanguageEnglish;
}

void SetLanguage(std::uint8_t language) {
  if (language == LanguageAuto) language = LanguageFromLangId(GetSystemDefaultLangID());
  g_textOffset = LanguageOffset(language);
  InstallQtTranslations(language);
}

std::uint16_t TextOffset() {
  return g_textOffset;
}

void ResetTextOffset() {
  g_textOffset = 0;
  InstallQtTranslations(LanguageEnglish);
}

QString LoadText(int index) {
  if (g_textOffset == 0) SetLanguage(LanguageAuto);
  // A negative index would otherwise reach below the current table: -1 with offset 41100 gives
  // 41099.
  if (index < 0) return {};
  return LoadTextById(static_cast<unsigned>(index) + g_textOffset);
}

}  // namespace quillmere
