/*
 * Checks what the main window shows and does right after it opens, given a settings file and
 * command line arguments. Each window test writes settings and pages first, then opens the window,
 * because both are read at startup, and compares the controls with a table or with fixed values.
 * Folder arguments only fill in the source field, while page arguments list the pages, switch to
 * the first tab and the last remove option, and leave a run pending until the window shows. That
 * run goes ahead, waits for a destination or asks before overwriting, depending on the stored
 * destination settings.
 */
#include "MainWindowFixture.h"

#include <QButtonGroup>
#include <QListView>
#include <QPushButton>

#include <filesystem>

namespace quillmere {
namespace {

class StartupTest : public testing::MainWindowTest {
 protected:
  int Page() const { return Find<QTabWidget>("PageControl1")->currentIndex(); }
  // Tries the four radio buttons by number and returns the first one checked. With none checked it
  // gives -1, which equals no expected value here, so the comparison fails instead of passing for
  // option 0.
  int CheckedOption() const {
    for (int i = 0; i < 4; ++i)
      if (Find<QRadioButton>(QStringLiteral("RemoveMethodItem%1").arg(i).toLatin1().constData())
              ->isChecked())
        return i;
    return -1;
  }
  QStringList Listed() const { return Window->Files().Items(); }
};

// The whole extension must match, in any letter case, and only in the last component:
// "/site.htm/readme" is no page although its folder ends in .htm. A trailing space spoils the
// match, a bare "htm" has no dot, and ".htm" counts even with nothing before the dot.
TEST(IsHtmlFileNameTest, TakesTheExtensionOfTheLastPathComponent) {
  struct Case {
    const char* name;
    bool page;
  };
  const Case cases[] = {
      {"a.htm", true},
      {"/site/B.HTML", true},
      {"/site/c.HtMl", true},
      {"index.html.bak", false},
      {"notes.txt", false},
      {"/site.htm/readme", false},
      {"htm", false},
      {".htm", true},
      {"page.htm ", false},
      {"page.htmx", false},
      {"", false},
      {"   ", false},
  };
  // The quotes in the failure message make blank names and trailing spaces visible.
  for (const Case& c : cases)
    EXPECT_EQ(IsHtmlFileName(QString::fromUtf8(c.name)), c.page) << '"' << c.name << '"';
}

TEST_F(StartupTest, StoredSettingsAreShownWithOutOfRangeValuesAsTheDefaults) {
  struct Case {
    const char* name;
    // Null stands for no settings file at all. Keys left out of the text are expected to show
    // their defaults, as do values outside their range: RemoveMethod=7 gives option 0, while 0x3
    // is read as hexadecimal and gives option 3.
    const char* keys;
    int page;
    int option;
    bool sameFolder;
    const char* destination;
    bool rebuild;
    const char* start;
  };
  const Case cases[] = {
      {"no settings file", nullptr, 0, 0, true, "", true, "&Start"},
      {"every key set",
       "LanguageID=1\r\nProcessMethod=1\r\nRebuildFolderStructure=0\r\nSaveTotheSameDir=0\r\n"
       "RemoveMethod=2\r\nUserDefinedTargetPath=/dest dir/\r\n",
       1, 2, false, "/dest dir/", false, "&Start"},
      {"values out of range", "LanguageID=7\r\nProcessMethod=5\r\nRemoveMethod=7\r\n", 0, 0, true,
       "", true, "&Start"},
      {"negative language", "LanguageID=-1\r\nRemoveMethod=0x3\r\n", 0, 3, true, "", true,
       "&Start"},
      {"simplified Chinese", "LanguageID=2\r\n", 0, 0, true, "", true, "开始(&S)"},
  };
  for (const Case& c : cases) {
    // Runs before Open so that the window starts from this case's settings. Removing a file that
    // does not exist is no error, so the null case needs no check of its own.
    if (c.keys)
      WriteSettings(c.keys);
    else
      std::filesystem::remove(SettingsFile());
    Open();
    EXPECT_EQ(Page(), c.page) << c.name;
    EXPECT_EQ(CheckedOption(), c.option) << c.name;
    EXPECT_EQ(Button("RadioSaveToSameDir")->isChecked(), c.sameFolder) << c.name;
    EXPECT_EQ(Button("RadioSaveToUserDefinedDir")->isChecked(), !c.sameFolder) << c.name;
    EXPECT_EQ(Destination()->text(), QString::fromUtf8(c.destination)) << c.name;
    EXPECT_EQ(Destination()->isEnabled(), !c.sameFolder) << c.name;
    EXPECT_EQ(Button("ChkRebuildFolderStructure")->isChecked(), c.rebuild) << c.name;
    // The caption of the Start button shows which language was chosen: LanguageID 7 and -1 both
    // end up in English.
    EXPECT_EQ(Button("btnStart")->text(), QString::fromUtf8(c.start)) << c.name;
    EXPECT_FALSE(Window->IsRunPending()) << c.name;
  }
}

TEST_F(StartupTest, ArgumentsThatStartNoRun) {
  QDir(Tree.path()).mkpath(QStringLiteral("site"));
  // A folder with a page's name: judged by its extension alone it would be taken for a page and
  // start a run.
  QDir(Tree.path()).mkpath(QStringLiteral("x.htm"));
  // No case passes this page as an argument, so its bytes must be the same after every window.
  const QString page = WritePage(QStringLiteral("a.htm"));
  struct Case {
    const char* name;
    QStringList arguments;
    int page;
    // Filled only when the sole argument is an existing folder. With a second argument, or a
    // missing folder, the field stays empty and Start stays disabled.
    QString sourceField;
    bool start;
  };
  const Case cases[] = {
      {"no argument", {}, 1, QString(), false},
      {"one existing folder",
       {Path(QStringLiteral("site"))},
       1,
       Path(QStringLiteral("site")),
       true},
      {"a folder named x.htm is a folder",
       {Path(QStringLiteral("x.htm"))},
       1,
       Path(QStringLiteral("x.htm")),
       true},
      {"a folder and a file that are no pages",
       {Path(QStringLiteral("site")), Path(QStringLiteral("notes.txt"))},
       1,
       QString(),
       false},
      {"a missing folder", {Path(QStringLiteral("gone"))}, 1, QString(), false},
  };
  // The stored page is the folder page, so a start on the file page shows.
  WriteSettings("LanguageID=1\r\nProcessMethod=1\r\nRemoveMethod=1\r\n");
  for (const Case& c : cases) {
    Open(c.arguments);
    EXPECT_EQ(Page(), c.page) << c.name;
    EXPECT_EQ(SourceFolder()->text(), c.sourceField) << c.name;
    EXPECT_TRUE(Listed().isEmpty()) << c.name;
    // The stored option survives, unlike in a start with pages, which selects option 3.
    EXPECT_EQ(CheckedOption(), 1) << c.name;
    EXPECT_EQ(Button("btnStart")->isEnabled(), c.start) << c.name;
    EXPECT_FALSE(Window->IsRunPending()) << c.name;
    EXPECT_FALSE(Window->IsRunActive()) << c.name;
    EXPECT_EQ(Read(page), QByteArray(testing::kPage)) << c.name;
  }
}

TEST_F(StartupTest, PagesAmongOtherArgumentsRunWithAllThreeOptionsOnceTheWindowShows) {
  // Stored: folder page, "Remove IFrame only", into a folder of the user's.
  const QString out = Path(QStringLiteral("out"));
  WriteSettings(
      "LanguageID=1\r\nProcessMethod=1\r\nRemoveMethod=1\r\nSaveTotheSameDir=0\r\n"
      "RebuildFolderStructure=0\r\nUserDefinedTargetPath=" +
      out.toStdString() + "\r\n");
  const QString a = WritePage(QStringLiteral("src/a.htm"));
  const QString b = WritePage(QStringLiteral("src/b.HTML"));
  const QString text = WritePage(QStringLiteral("src/c.txt"));
  // The old window is destroyed before the new one is built; the assignment below alone would
  // build the new one first. Building it by hand leaves room to check the state between
  // construction and show().
  Window.reset();
  SetLanguage(LanguageEnglish);
  // Given out of order, with a text file and a name ending in a space. The list is expected to
  // hold just a.htm and then b.HTML.
  Window = std::make_unique<TForm1>(QStringList{b, text, a, a + QLatin1Char(' ')});
  // Nothing runs before the window is shown.
  EXPECT_TRUE(Window->IsRunPending());
  EXPECT_FALSE(Window->IsRunActive());
  EXPECT_FALSE(QFileInfo::exists(out));
  bool shownDuringRun = false;
  // Connected before show(), so that no report of the run can be missed.
  QObject::connect(Window.get(), &TForm1::ProgressShown, Window.get(),
                   [&] { shownDuringRun = Window->isVisible(); });
  Window->show();
  // Keeps the event loop turning until the result text appears. The two pages have the same
  // content, so each gives one script, one inline frame and two comments; cleaning c.txt as well
  // would raise the counts to 3, 3 and 6.
  QTRY_COMPARE(Window->StatusText(),
               QStringLiteral("Script removed: 2; IFrame removed: 2; Comment removed: 4"));
  EXPECT_TRUE(shownDuringRun);
  EXPECT_FALSE(Window->IsRunPending());
  EXPECT_EQ(Listed(), (QStringList{a, b}));
  // The page and the option differ from the stored 1 and 1, while the stored destination is still
  // used.
  EXPECT_EQ(Page(), 0);
  EXPECT_EQ(CheckedOption(), 3);
  // With RebuildFolderStructure=0 the page lands directly in the destination, not under src.
  const QByteArray cleaned = Read(out + QStringLiteral("/a.htm"));
  EXPECT_FALSE(cleaned.isEmpty());
  EXPECT_FALSE(cleaned.contains("<script") || cleaned.contains("<iframe") ||
               cleaned.contains("<!--"));
  EXPECT_FALSE(Read(out + QStringLiteral("/b.HTML")).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/c.txt")));
}

TEST_F(StartupTest, PagesWithABlankStoredDestinationWaitForOne) {
  WriteSettings("LanguageID=1\r\nSaveTotheSameDir=0\r\nUserDefinedTargetPath=  \r\n");
  const QString page = WritePage(QStringLiteral("src/a.htm"));
  Open({page});
  // Gives a run started by mistake time to begin; that nothing happens cannot be polled for.
  QTest::qWait(50);
  EXPECT_FALSE(Window->IsRunPending());
  EXPECT_FALSE(Window->IsRunActive());
  EXPECT_EQ(Listed(), QStringList{page});
  EXPECT_EQ(CheckedOption(), 3);
  EXPECT_FALSE(Button("btnStart")->isEnabled());
  EXPECT_EQ(Read(page), QByteArray(testing::kPage));

  const QString out = Path(QStringLiteral("out"));
  TypeDestination(out);
  // Clicking a disabled button does nothing, so going on without this would only fail later with a
  // less clear message.
  ASSERT_TRUE(Button("btnStart")->isEnabled());
  Click(Button("btnStart"));
  // Rebuilding the structure puts the page under its folder's name.
  EXPECT_FALSE(Read(out + QStringLiteral("/src/a.htm")).isEmpty());
}

TEST_F(StartupTest, PagesWrittenOverTheirSourcesAskFirst) {
  WriteSettings("LanguageID=1\r\nSaveTotheSameDir=1\r\n");
  const QString page = WritePage(QStringLiteral("a.htm"));
  // Set up before the window opens, since the question comes from the run that the opening starts.
  const auto question = AnswerBox(QMessageBox::No);
  Open({page});
  // The order of the two waits matters: before the run begins IsRunActive() is false as well, so
  // waiting for that first could pass at once.
  QTRY_VERIFY(!question->isEmpty());
  QTRY_VERIFY(!Window->IsRunActive());
  EXPECT_EQ(*question, LoadText(2));
  EXPECT_EQ(Read(page), QByteArray(testing::kPage));
}

}  // namespace
}  // namespace quillmere
