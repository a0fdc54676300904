/*
 * Switches the language through the menu and checks both the settings file, byte for byte, and the
 * captions in the window. The settings file is prepared first and the window then opened on it,
 * because the window loads its fields when it starts. The cases are a file edited by hand, no file
 * at all, and one that can't be written.
 */
#include "MainWindowFixture.h"

#include <filesystem>

namespace quillmere {
namespace {

using LanguageSettingsTest = testing::MainWindowTest;

// Holds what a careless rewrite would lose: a comment, a foreign section, an unknown key, an
// unusual key order and CRLF line ends.
const char* const kStored =
    "; written by hand\r\n"
    "[Other]\r\n"
    "Key=kept\r\n"
    "[Preferences]\r\n"
    "ProcessMethod=1\r\n"
    "RebuildFolderStructure=0\r\n"
    "SaveTotheSameDir=0\r\n"
    "RemoveMethod=2\r\n"
    "UserDefinedTargetPath=/clean pages\r\n"
    "LanguageID=1\r\n"
    "Unknown=7\r\n";

TEST_F(LanguageSettingsTest, SwitchingStoresTheLanguageAndKeepsTheOtherSettings) {
  WriteAll(SettingsFile(), kStored);
  Open();
  struct Case {
    const char* action;
    const char* stored;
    const char* start;
  };
  const Case cases[] = {
      {"ActLanguage_ChineseSimp", "LanguageID=2", "开始(&S)"},
      {"ActLanguage_ChineseTrad", "LanguageID=3", "開始(&S)"},
      {"ActLanguage_English", "LanguageID=1", "&Start"},
  };
  for (const Case& c : cases) {
    Find<QAction>(c.action)->trigger();
    // Starts again from kStored in each pass, so exactly one value may differ. The 12 is the
    // length of "LanguageID=1".
    std::string expected = kStored;
    expected.replace(expected.find("LanguageID=1"), 12, c.stored);
    EXPECT_EQ(ReadAll(SettingsFile()), expected) << c.action;
    EXPECT_EQ(Button("btnStart")->text(), QString::fromUtf8(c.start)) << c.action;
    // The window's fields stay as they were loaded.
    EXPECT_EQ(Destination()->text(), QStringLiteral("/clean pages")) << c.action;
    EXPECT_TRUE(Button("RadioSaveToUserDefinedDir")->isChecked()) << c.action;
    EXPECT_TRUE(Button("RemoveMethodItem2")->isChecked()) << c.action;
  }
}

TEST_F(LanguageSettingsTest, TheFirstSwitchWritesAllSixKeys) {
  // SetUp has already written a file, which must go for the switch to create a new one. Apart from
  // the language, the values expected below are the defaults.
  std::filesystem::remove(SettingsFile());
  Open();
  Find<QAction>("ActLanguage_ChineseTrad")->trigger();
  EXPECT_EQ(ReadAll(SettingsFile()),
            "[Preferences]\nLanguageID=3\nProcessMethod=0\nRebuildFolderStructure=1\n"
            "SaveTotheSameDir=1\nRemoveMethod=0\nUserDefinedTargetPath=\n");
}

// The error report: the write fails, its message is shown, the program goes on.
TEST_F(LanguageSettingsTest, AReadOnlySettingsFileIsReportedAndTheProgramGoesOn) {
  const std::string file = SettingsFile();
  const std::string before = ReadAll(file);
  // Takes the write permission from owner, group and others; the content was read before for the
  // comparison below.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  const auto error = AnswerBox(QMessageBox::Ok);
  Find<QAction>("ActLanguage_ChineseSimp")->trigger();
  EXPECT_EQ(*error, QStringLiteral("Unable to write to ") + QString::fromStdString(file));
  EXPECT_EQ(ReadAll(file), before);
  // The language is in effect all the same, and the window still answers.
  EXPECT_EQ(Button("btnStart")->text(), QStringLiteral("开始(&S)"));
  EXPECT_TRUE(Find<QAction>("ActLanguage_ChineseSimp")->isChecked());
  // A second box can be opened and answered, which shows that the failed write left the window
  // usable.
  const auto contents = AnswerBox(QMessageBox::Ok);
  Find<QAction>("ActHelp_Contents")->trigger();
  EXPECT_EQ(*contents, LoadText(25));
  EXPECT_TRUE(Window->isVisible());
}

}  // namespace
}  // namespace quillmere
