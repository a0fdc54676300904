/*
 * Checks what switching the language does to the settings file and to the window. The tests
 * prepare the file first, open the window where it has to read the new content, trigger a language
 * action and compare the file byte for byte. They cover an existing file that keeps its foreign
 * content, a missing one that is written in full, and one that cannot be written.
 */
#include "MainWindowFixture.h"

#include <filesystem>

namespace quillmere {
namespace {

using test::readFile;
using test::writeFile;

using LanguageSettingsTest = test::MainWindowTest;

// The comment, the foreign section, the unknown key and the CR LF line ends must all survive a
// rewrite. The known settings other than the language differ from the values a new file gets, so
// one that was reset would be noticed.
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
    "KeepOriginalLineBreaks=1\r\n"
    "Unknown=7\r\n";

TEST_F(LanguageSettingsTest, SwitchingStoresTheLanguageAndKeepsTheOtherSettings) {
  // Written before open(), because the window loads its settings when it is opened.
  writeFile(settingsFile(), kStored);
  open();
  struct Case {
    const char* action;
    const char* stored;
    const char* start;
  };
  const Case cases[] = {
      {"simplifiedChineseAction", "LanguageID=2", "开始(&S)"},
      {"traditionalChineseAction", "LanguageID=3", "開始(&S)"},
      {"englishAction", "LanguageID=1", "&Start"},
  };
  for (const Case& c : cases) {
    find<QAction>(c.action)->trigger();
    // Keys the file lacked come after the rest.
    std::string expected =
        std::string(kStored) +
        "Sealing=none\r\nProtectStyles=all\r\nWindowWidth=0\r\nWindowHeight=0\r\n"
        "Backup=none\r\nBackupSuffix=~\r\n";
    // 12 is the length of "LanguageID=1". Only this value changes from round to round, and the
    // line keeps its place in the file.
    expected.replace(expected.find("LanguageID=1"), 12, c.stored);
    EXPECT_EQ(readFile(settingsFile()), expected) << c.action;
    EXPECT_EQ(button("startButton")->text(), QString::fromUtf8(c.start)) << c.action;
    // The window's fields stay as they were loaded.
    EXPECT_EQ(destination()->text(), QStringLiteral("/clean pages")) << c.action;
    EXPECT_TRUE(button("ownFolderChoice")->isChecked()) << c.action;
    EXPECT_TRUE(removeChoice(2)->isChecked()) << c.action;
  }
}

TEST_F(LanguageSettingsTest, TheFirstSwitchWritesEveryKey) {
  // With no file to follow, the keys come in the program's own order and with plain line feeds,
  // unlike the CR LF kept above.
  std::filesystem::remove(settingsFile());
  open();
  find<QAction>("traditionalChineseAction")->trigger();
  EXPECT_EQ(
      readFile(settingsFile()),
      "[Preferences]\nLanguageID=3\nProcessMethod=0\nRebuildFolderStructure=1\n"
      "SaveTotheSameDir=1\nRemoveMethod=0\nUserDefinedTargetPath=\n"
      "KeepOriginalLineBreaks=0\nSealing=none\nProtectStyles=all\nWindowWidth=0\nWindowHeight=0\n"
      "Backup=none\nBackupSuffix=~\n");
}

// The error report: the write fails, its message is shown, the program goes on.
TEST_F(LanguageSettingsTest, AReadOnlySettingsFileIsReportedAndTheProgramGoesOn) {
  const std::string file = settingsFile();
  const std::string before = readFile(file);
  // Replaces all permission bits, so nobody is left with write access and saving fails.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  const auto error = answerBox(QMessageBox::Ok);
  find<QAction>("simplifiedChineseAction")->trigger();
  // The language is in effect all the same, its text too; the window still
  // answers.
  EXPECT_EQ(*error, QString::fromUtf8("无法写入 ") + QString::fromStdString(file));
  // A failed save must leave the old content whole, not cut short or emptied.
  EXPECT_EQ(readFile(file), before);
  EXPECT_EQ(button("startButton")->text(), QStringLiteral("开始(&S)"));
  EXPECT_TRUE(find<QAction>("simplifiedChineseAction")->isChecked());
  // Opening another box shows that the menu still works after the error, now with its text in the
  // new language.
  const auto contents = answerBox(QMessageBox::Ok);
  find<QAction>("contentsAction")->trigger();
  EXPECT_EQ(*contents, uiText(Text::ContentsText));
  EXPECT_TRUE(m_window->isVisible());
}

}  // namespace
}  // namespace quillmere
