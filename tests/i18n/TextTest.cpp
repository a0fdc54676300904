/*
 * Tests how a language is chosen and what texts it yields: stored setting values, locale names and
 * locale variables lead to a language, and the language selects a row of the text table. The
 * choice is shared by the whole process and stays until it is set or reset, so tests that depend
 * on it use a fixture that resets it on both sides. The table tests name their language in each
 * lookup and need no such care.
 */
#include "i18n/Text.h"

#include "i18n/Language.h"
#include "i18n/SystemLanguage.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

#include <optional>
#include <string>

#include "support/LocaleVariables.h"
#include "support/QStringPrinter.h"

namespace quillmere {
namespace {

// The locale variables for one test, and no language chosen before it.
class LocaleEnvironment : public ::testing::Test {
 protected:
  // Resetting here as well as in TearDown protects against a language left behind by a test
  // outside this fixture.
  void SetUp() override { resetLanguage(); }
  void TearDown() override { resetLanguage(); }
  static void set(const char* name, const char* value) { test::LocaleVariables::set(name, value); }

  test::LocaleVariables m_locale;
};

TEST(LanguageTest, StoredValuesNameTheLanguagesAndNothingElse) {
  struct Case {
    std::int32_t stored;
    std::optional<Language> language;
  };
  // Values outside 0 to 3 give no language at all instead of Automatic, so a caller can tell a bad
  // setting from a deliberate 0.
  const Case cases[] = {{0, Language::Automatic},
                        {1, Language::English},
                        {2, Language::SimplifiedChinese},
                        {3, Language::TraditionalChinese},
                        {4, std::nullopt},
                        {-1, std::nullopt},
                        {7, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(languageFromSetting(c.stored), c.language) << c.stored;
}

TEST(SystemLanguageTest, MapsLocaleNamesThroughIcu) {
  struct Case {
    const char* name;
    std::uint16_t langId;
  };
  // A Windows language identifier keeps the primary language in its low ten bits and the
  // sublanguage above them: 2052 is 2 * 1024 + 4 and 4100 is 4 * 1024 + 4, both Chinese (4) with
  // different regions. The unknown qq_ZZ gets 1033, the same as en_US.
  const Case cases[] = {{"zh_CN", 2052}, {"zh_SG", 4100}, {"zh_TW", 1028}, {"zh_HK", 3076},
                        {"zh_MO", 5124}, {"en_US", 1033}, {"en_GB", 2057}, {"de_DE", 1031},
                        {"ja_JP", 1041}, {"", 1033},      {"qq_ZZ", 1033}};
  for (const Case& c : cases)
    EXPECT_EQ(langIdFromLocaleName(QString::fromLatin1(c.name)), c.langId) << c.name;
}

TEST_F(LocaleEnvironment, FirstTextChoosesTheLanguageFromTheLocale) {
  struct Case {
    const char* lang;
    const char* start;  // text 12
  };
  // The names come with a charset, with a modifier such as "@euro", or bare, and the suffix must
  // not disturb the match. Locales that are neither Chinese nor English end at the English text.
  const Case cases[] = {
      {"zh_CN.UTF-8", "开始(&S)"},
      // Singapore writes the Simplified forms.
      {"zh_SG.UTF-8", "开始(&S)"},
      {"zh_TW.UTF-8", "開始(&S)"},
      {"zh_HK.UTF-8", "開始(&S)"},
      {"zh_MO", "開始(&S)"},
      {"en_US.UTF-8", "&Start"},
      {"en_GB.UTF-8", "&Start"},
      {"de_DE@euro", "&Start"},
      {"ja_JP.UTF-8", "&Start"},
      {"C", "&Start"},
      {"qq_ZZ.UTF-8", "&Start"},
  };
  for (const Case& c : cases) {
    set("LANG", c.lang);
    // Without this the language picked for the previous case would still hold, and the new LANG
    // would have no effect.
    resetLanguage();
    EXPECT_EQ(uiText(Text::StartButton), QString::fromUtf8(c.start)) << c.lang;
  }
}

TEST_F(LocaleEnvironment, LcAllBeatsLcMessagesBeatsLang) {
  set("LANG", "en_US.UTF-8");
  set("LC_MESSAGES", "zh_TW.UTF-8");
  // No reset stands between the two calls: systemLanguageId reads the variables anew and doesn't
  // use the chosen language.
  EXPECT_EQ(systemLanguageId(), 1028);
  set("LC_ALL", "zh_CN.UTF-8");
  EXPECT_EQ(systemLanguageId(), 2052);
}

TEST_F(LocaleEnvironment, SetLanguageSwitchesLaterTexts) {
  set("LANG", "en_US.UTF-8");
  // This first lookup settles the language from LANG; the check after it sees the concrete
  // English, not Automatic.
  EXPECT_EQ(uiText(Text::StartButton), QStringLiteral("&Start"));
  EXPECT_EQ(currentLanguage(), Language::English);
  setLanguage(Language::SimplifiedChinese);
  EXPECT_EQ(currentLanguage(), Language::SimplifiedChinese);
  EXPECT_EQ(uiText(Text::StartButton), QStringLiteral("开始(&S)"));
  // Automatic drops the explicit choice and goes back to the locale, so en_US yields English
  // again.
  setLanguage(Language::Automatic);
  EXPECT_EQ(currentLanguage(), Language::English);
}

TEST(TextTableTest, EveryTextExistsInEveryLanguageWithTheSamePlaceholders) {
  const QRegularExpression numbers(QStringLiteral("%d"));
  const QRegularExpression texts(QStringLiteral("%s"));
  // Relies on the Text values running without gaps from 0 to kTextCount - 1; a new text is then
  // covered without a change here.
  for (int index = 0; index < kTextCount; ++index) {
    const Text id = static_cast<Text>(index);
    const QString english = uiTextIn(Language::English, id);
    // An empty English text ends the test, since it is the yardstick for both translations.
    ASSERT_FALSE(english.isEmpty()) << index;
    for (Language language : {Language::SimplifiedChinese, Language::TraditionalChinese}) {
      const QString chinese = uiTextIn(language, id);
      EXPECT_FALSE(chinese.isEmpty()) << index << " in " << int(language);
      // Numbers are put in by position, so a translation with one %d too many would show the bare
      // marker to the user. Only the counts are compared; the order of %d and %s among each other
      // is not.
      EXPECT_EQ(chinese.count(numbers), english.count(numbers)) << index;
      EXPECT_EQ(chinese.count(texts), english.count(texts)) << index;
      EXPECT_FALSE(chinese.contains(QLatin1Char('\r'))) << index;
    }
  }
}

TEST(TextTableTest, NumbersFillThePlaceholdersInOrder) {
  struct Case {
    const char* name;
    const char* format;
    std::initializer_list<qint64> numbers;
    const char* expected;
  };
  // Only the exact pair %d is a placeholder. In "100% of %d" a printf-style reader would take "%
  // o" for a conversion and use up the 3 there. 9000000000 doesn't fit in 32 bits, which is why
  // the numbers are qint64.
  const Case cases[] = {
      {"three in order", "a %d; b %d; c %d", {2, 1, 4}, "a 2; b 1; c 4"},
      {"more placeholders than numbers stay", "%d and %d", {7}, "7 and %d"},
      {"a lone percent sign stays", "100% of %d", {3}, "100% of 3"},
      {"large and negative numbers", "%d/%d", {-5, 9000000000}, "-5/9000000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fillNumbers(QString::fromLatin1(c.format), c.numbers), QLatin1String(c.expected))
        << c.name;
}

TEST(TextTableTest, TellingRowsOfTheChineseTables) {
  struct Row {
    Text id;
    const char* simplified;
    const char* traditional;
  };
  // Rows like the start button differ between the two scripts and would expose swapped tables; the
  // File and Exit rows read the same in both and only pin the wording.
  const Row rows[] = {
      {Text::StartButton, "开始(&S)", "開始(&S)"},
      {Text::FileMenu, "文件(&F)", "文件(&F)"},
      {Text::ExitCommand, "退出(&x)", "退出(&x)"},
      {Text::HelpMenu, "帮助(&H)", "幫助(&H)"},
      {Text::PreferencesCommand, "程序设置(&r)...", "程序設置(&r)..."},
      {Text::OptionsMenu, "选项(&O)", "選項(&O)"},
      {Text::EnglishLanguage, "英语/English(&E)", "英語/English(&E)"},
      {Text::SimplifiedChineseLanguage, "中文简体/Simplified Chinese(&M)",
       "中文簡體/Simplified Chinese(&M)"},
      {Text::TraditionalChineseLanguage, "中文繁体/Traditional Chinese(&R)",
       "中文繁體/Traditional Chinese(&R)"},
      {Text::EmailLabel, "Email(&E)", "Email(&E)"},
      {Text::ScriptsResult, "共删除Script语句: %d处", "共刪除Script語句: %d處"},
      {Text::CommentsResult, "共删除注释语句: %d处", "共刪除注釋語句: %d處"},
      {Text::AllResult, "共删除Script语句: %d处; IFrame语句: %d处; 共删除注释语句: %d处",
       "共刪除Script語句: %d處; IFrame語句: %d處; 共刪除注釋語句: %d處"},
      {Text::IFramesResult, "共删除IFrame语句: %d处", "共刪除IFrame語句: %d處"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(uiTextIn(Language::SimplifiedChinese, row.id), QString::fromUtf8(row.simplified))
        << int(row.id);
    EXPECT_EQ(uiTextIn(Language::TraditionalChinese, row.id), QString::fromUtf8(row.traditional))
        << int(row.id);
  }
  // The system's own English texts, typing slips included.
  EXPECT_EQ(uiTextIn(Language::English, Text::StoppedStatus),
            QStringLiteral("Stopped: %d cleaned, %d unchanged, %d failed; "));
  EXPECT_EQ(uiTextIn(Language::English, Text::OverwriteQuestion),
            QStringLiteral("The cleaned copies will overwrite %d original pages. Continue?"));
  EXPECT_EQ(uiTextIn(Language::English, Text::FailedPages),
            QStringLiteral("%d pages could not be cleaned:"));
}

// Titles show captions without their key marks, in both styles.
TEST(TextTableTest, WithoutMnemonicLeavesTheCaptionAsItReads) {
  // A bracketed mark goes as a whole, so "Email(&E):" becomes "Email:" and not "Email(E):". A
  // doubled && stands for one real ampersand and is kept as such, while a single one disappears
  // even at the end of the text.
  const struct {
    const char* caption;
    const char* title;
  } cases[] = {{"&About", "About"},
               {"O&K", "OK"},
               {"关于(&A)", "关于"},
               {"Email(&E):", "Email:"},
               {"Salt && pepper", "Salt & pepper"},
               {"No mark", "No mark"},
               {"trailing &", "trailing "}};
  for (const auto& c : cases)
    EXPECT_EQ(withoutMnemonic(QString::fromUtf8(c.caption)), QString::fromUtf8(c.title))
        << c.caption;
}

// The About box states the license the project ships and says what the
// program does in every language; the tips describe the rules as they are.
TEST(TextTableTest, AboutAndTipsSayWhatIsTrue) {
  for (Language language :
       {Language::English, Language::SimplifiedChinese, Language::TraditionalChinese}) {
    const QString about = uiTextIn(language, Text::AboutNotice);
    EXPECT_TRUE(about.contains(QStringLiteral("MIT"))) << int(language);
    EXPECT_TRUE(about.contains(QStringLiteral("(c) 2026 Quillmere"))) << int(language);
    // The unwanted word is looked for in English and in Simplified Chinese, in all three
    // languages, so text copied from one table to another is caught too.
    EXPECT_FALSE(about.contains(QStringLiteral("freeware"))) << int(language);
    EXPECT_FALSE(about.contains(QString::fromUtf8("免费软件"))) << int(language);
    const QString tips = uiTextIn(language, Text::TipsText);
    EXPECT_TRUE(tips.contains(QStringLiteral("'<script'"))) << int(language);
    // QString::contains is case-sensitive by default, so the lower-case tag required above doesn't
    // trip this check.
    EXPECT_FALSE(tips.contains(QStringLiteral("<Script "))) << int(language);
    EXPECT_TRUE(tips.contains(QStringLiteral("'</style>'"))) << int(language);
  }
  EXPECT_TRUE(uiTextIn(Language::English, Text::AboutNotice)
                  .contains(QStringLiteral("Quillmere cleans saved web pages in batch")));
  // Compared without its mark, so the accelerator letter may move without failing the test.
  EXPECT_EQ(withoutMnemonic(uiTextIn(Language::English, Text::OkButton)), QStringLiteral("OK"));
  EXPECT_EQ(uiTextIn(Language::English, Text::ResetQuestion),
            QStringLiteral("This will restore the default settings. Continue?"));
}

}  // namespace
}  // namespace quillmere
