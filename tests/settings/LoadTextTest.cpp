/*
 * Checks how the locale variables choose the interface language and whether the three text tables
 * agree with each other. LoadText takes an index and reads it from the table of the current
 * language, whose first identifier is TextOffset: index 12 in Simplified Chinese is 41100 + 12 =
 * 41112, the number LoadTextById takes directly. The offset is shared state that is chosen on
 * first use and then kept, so a test that changes the locale has to call ResetTextOffset before
 * the next text is loaded.
 */
#include "settings/SystemLanguage.h"
#include "settings/TextTable.h"
#include "settings/lmDefaultLanguageMgr.h"
#include "settings/uRCLanguage.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

#include <cstdlib>
#include <optional>
#include <string>

namespace quillmere {
namespace {

// Sets the locale variables for one test and puts the old ones back.
class LocaleEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      // The value is copied into a string before unsetenv, because the pointer from getenv may not
      // outlive the change.
      if (const char* value = std::getenv(kNames[i])) Saved[i] = value;
      ::unsetenv(kNames[i]);
    }
    // The offset may still be set from an earlier test, which would hide the locale this test
    // sets.
    ResetTextOffset();
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) {
      // An empty optional means the variable was not set at all, so it is removed again and not
      // set to an empty string.
      if (Saved[i])
        ::setenv(kNames[i], Saved[i]->c_str(), 1);
      else
        ::unsetenv(kNames[i]);
    }
    ResetTextOffset();
  }
  static void Set(const char* name, const char* value) { ::setenv(name, value, 1); }

  // Saved uses the same indexes, so both arrays must keep the same length and order.
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> Saved[3];
};

// The tables lie 100 apart, so language n starts at 41000 + (n - 1) * 100.
TEST(LanguageOffsetTest, GivesTheFirstIdentifierOfEachTable) {
  EXPECT_EQ(LanguageOffset(1), 41000);
  EXPECT_EQ(LanguageOffset(2), 41100);
  EXPECT_EQ(LanguageOffset(3), 41200);
  // Only the low seven bits count.
  EXPECT_EQ(LanguageOffset(0x82), 41100);
}

// The region counts as well as the language. The identifier holds the sub-language above the low
// ten bits: zh_CN is 2 * 1024 + 4 = 2052 and zh_SG is 4 * 1024 + 4 = 4100. Empty and unknown names
// fall back to US English, 1033.
TEST(LangIdTest, MapsLocaleNamesThroughIcu) {
  struct Case {
    const char* name;
    std::uint16_t langId;
  };
  const Case cases[] = {{"zh_CN", 2052}, {"zh_SG", 4100}, {"zh_TW", 1028}, {"zh_HK", 3076},
                        {"zh_MO", 5124}, {"en_US", 1033}, {"en_GB", 2057}, {"de_DE", 1031},
                        {"ja_JP", 1041}, {"", 1033},      {"qq_ZZ", 1033}};
  for (const Case& c : cases)
    EXPECT_EQ(LangIdFromLocaleName(QString::fromLatin1(c.name)), c.langId) << c.name;
}

// Encoding and modifier suffixes such as ".UTF-8" and "@euro" do not affect the choice, and
// languages without a table get English.
TEST_F(LocaleEnvironment, FirstLoadTextChoosesTheLanguageFromTheLocale) {
  struct Case {
    const char* lang;
    const char* start;  // text 12
    const char* languageName;
  };
  const Case cases[] = {
      {"zh_CN.UTF-8", "开始(&S)", "simplified chinese"},
      // Singapore: Traditional texts (sub-language 4), but the Simplified name.
      {"zh_SG.UTF-8", "開始(&S)", "simplified chinese"},
      {"zh_TW.UTF-8", "開始(&S)", "traditional chinese"},
      {"zh_HK.UTF-8", "開始(&S)", "traditional chinese"},
      {"zh_MO", "開始(&S)", "traditional chinese"},
      {"en_US.UTF-8", "&Start", "english"},
      {"en_GB.UTF-8", "&Start", "english"},
      {"de_DE@euro", "&Start", "english"},
      {"ja_JP.UTF-8", "&Start", "english"},
      {"C", "&Start", "english"},
      {"qq_ZZ.UTF-8", "&Start", "english"},
  };
  for (const Case& c : cases) {
    Set("LANG", c.lang);
    // Without the reset every row would keep the language chosen for the first one.
    ResetTextOffset();
    EXPECT_EQ(LoadText(12), QString::fromUtf8(c.start)) << c.lang;
    EXPECT_NE(TextOffset(), 0) << c.lang;
    EXPECT_EQ(GetSystemLanguageName(), QString::fromLatin1(c.languageName)) << c.lang;
  }
}

TEST_F(LocaleEnvironment, LcAllBeatsLcMessagesBeatsLang) {
  Set("LANG", "en_US.UTF-8");
  Set("LC_MESSAGES", "zh_TW.UTF-8");
  EXPECT_EQ(GetSystemDefaultLangID(), 1028);
  // No reset comes before the second query, so the identifier has to be worked out from the
  // environment on each call.
  Set("LC_ALL", "zh_CN.UTF-8");
  EXPECT_EQ(GetSystemDefaultLangID(), 2052);
}

TEST_F(LocaleEnvironment, SetLanguageSwitchesLaterTexts) {
  Set("LANG", "en_US.UTF-8");
  EXPECT_EQ(LoadText(12), QStringLiteral("&Start"));
  EXPECT_EQ(TextOffset(), 41000);
  SetLanguage(LanguageChineseSimp);
  EXPECT_EQ(TextOffset(), 41100);
  EXPECT_EQ(LoadText(12), QStringLiteral("开始(&S)"));
  // LanguageAuto goes back to the locale, here en_US, and does not keep the last explicit choice.
  SetLanguage(LanguageAuto);
  EXPECT_EQ(TextOffset(), 41000);
}

TEST(TextTableTest, EveryTextExistsInEveryLanguageWithTheSamePlaceholders) {
  const QRegularExpression placeholder(QStringLiteral("%d"));
  for (int index = 0; index < TextCount; ++index) {
    // English is the reference for the other two, so an empty English text ends the test at once.
    const QString english = LoadTextById(41000 + index);
    ASSERT_FALSE(english.isEmpty()) << index;
    for (unsigned offset : {41100u, 41200u}) {
      const QString chinese = LoadTextById(offset + index);
      EXPECT_FALSE(chinese.isEmpty()) << offset + index;
      // A translation with fewer or more placeholders than the English text would not match the
      // numbers filled in by a caller.
      EXPECT_EQ(chinese.count(placeholder), english.count(placeholder)) << offset + index;
      EXPECT_FALSE(chinese.contains(QLatin1Char('\r'))) << offset + index;
    }
  }
}

TEST(TextTableTest, IdentifiersOutsideTheTablesGiveEmptyTexts) {
  // Each table ends at index 64, so 41065, 41165 and 41265 are the first identifiers past an end.
  // 41099 lies in the gap before the next table, 40999 and 41300 just outside the whole range.
  for (unsigned id : {40999u, 41065u, 41099u, 41165u, 41265u, 41300u, 0u})
    EXPECT_TRUE(LoadTextById(id).isEmpty()) << id;
}

TEST(TextTableTest, TellingRowsOfTheChineseTables) {
  struct Row {
    int index;
    const char* simplified;
    const char* traditional;
  };
  // Rows that differ between the scripts would expose swapped tables; rows 13, 14 and 52 are meant
  // to be the same in both.
  const Row rows[] = {
      {12, "开始(&S)", "開始(&S)"},
      {13, "文件(&F)", "文件(&F)"},
      {14, "退出(&x)", "退出(&x)"},
      {15, "帮助(&H)", "幫助(&H)"},
      {30, "程序设置(&r)...", "程序設置(&r)..."},
      {31, "选项(&O)", "選項(&O)"},
      {33, "英语/English", "英語/English"},
      {34, "中文简体/Simplified Chinese", "中文簡體/Simplified Chinese"},
      {35, "中文繁体/Traditional Chinese", "中文繁體/Traditional Chinese"},
      {52, "Email", "Email"},
      {59, "共删除Script语句: %d处", "共刪除Script語句: %d處"},
      {60, "共删除注释语句: %d处", "共刪除注釋語句: %d處"},
      {61, "共删除Script语句: %d处; IFrame语句: %d处; 共删除注释语句: %d处",
       "共刪除Script語句: %d處; IFrame語句: %d處; 共刪除注釋語句: %d處"},
      {62, "共删除IFrame语句: %d处", "共刪除IFrame語句: %d處"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(LoadTextById(41100 + row.index), QString::fromUtf8(row.simplified)) << row.index;
    EXPECT_EQ(LoadTextById(41200 + row.index), QString::fromUtf8(row.traditional)) << row.index;
  }
  // The system's own English texts, typing slips included.
  EXPECT_EQ(LoadTextById(41003), QStringLiteral("Deleted %d places toally."));
  EXPECT_EQ(LoadTextById(41002),
            QStringLiteral(
                "Save to the original path which will overwrite the original file, \ncontinue?"));
  // Index 64 is the last row, so this also catches a table that was cut short.
  EXPECT_EQ(LoadTextById(41064), QStringLiteral("%d pages could not be cleaned:"));
}

}  // namespace
}  // namespace quillmere
