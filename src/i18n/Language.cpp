#include "i18n/Language.h"

#include "i18n/QtTranslations.h"
#include "i18n/SystemLanguage.h"

namespace quillmere {

namespace {

// Nothing until a language is set or the first text is asked for.
std::optional<Language> g_language;

constexpr std::uint16_t kPrimaryChinese = 4;
constexpr std::uint16_t kSubChinesePrc = 2;
constexpr std::uint16_t kSubChineseSingapore = 4;

}  // namespace

std::optional<Language> languageFromSetting(std::int32_t value) {
  if (value < 0 || value > 3) return std::nullopt;
  return static_cast<Language>(value);
}

Language languageForLangId(std::uint16_t langId) {
  const std::uint16_t primary = langId & 0x3FF;
  const std::uint16_t sub = langId >> 10;
  // Singapore writes the Simplified forms, as the People's Republic does.
  if (primary == kPrimaryChinese)
    return sub == kSubChinesePrc || sub == kSubChineseSingapore ? Language::SimplifiedChinese
                                                                : Language::TraditionalChinese;
  // English and every language without texts of its own.
  return Language::English;
}

void setLanguage(Language language) {
  if (language == Language::Automatic) language = languageForLangId(systemLanguageId());
  g_language = language;
  installQtTranslations(language);
}

Language currentLanguage() {
  if (!g_language) setLanguage(Language::Automatic);
  return *g_language;
}

void resetLanguage() {
  g_language.reset();
  installQtTranslations(Language::English);
}

}  // namespace quillmere
