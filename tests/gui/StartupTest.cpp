/*
 * Opens the window with different settings files and command-line arguments and checks what it
 * shows and whether it starts a run by itself. Settings are written before the window is built,
 * because it reads them then. Page arguments bring up the file list with all three removals chosen
 * and leave a run pending, which begins once the window is shown. A lone folder just fills the
 * source field. A blank destination holds such a run back, and writing over the sources asks
 * first.
 */
#include "MainWindowFixture.h"

#include <QButtonGroup>
#include <QListView>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

namespace quillmere {
namespace {

class StartupTest : public test::MainWindowTest {
 protected:
  // 0 is the page with the file list, 1 the page with the source folder.
  int page() const { return find<QTabWidget>("sourceTabs")->currentIndex(); }
  QStringList listed() const { return m_window->files().items(); }
};

// Each key is judged by itself: a value out of range gives way to its default, while valid keys
// beside it still count.
TEST_F(StartupTest, StoredSettingsAreShownWithOutOfRangeValuesAsTheDefaults) {
  struct Case {
    const char* name;
    // Null means that there is no settings file at all, unlike a file that lacks some keys.
    const char* keys;
    int page;
    int option;
    bool sameFolder;
    const char* destination;
    bool rebuild;
    const char* start;
  };
  // Numbers may be hexadecimal: "0x3" selects choice 3. A LanguageID of 7 or -1 gives English, as
  // the caption of the Start button shows.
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
    if (c.keys)
      writeSettings(c.keys);
    else
      std::filesystem::remove(settingsFile());
    open();
    EXPECT_EQ(page(), c.page) << c.name;
    EXPECT_EQ(checkedRemoveChoice(), c.option) << c.name;
    EXPECT_EQ(button("sameFolderChoice")->isChecked(), c.sameFolder) << c.name;
    EXPECT_EQ(button("ownFolderChoice")->isChecked(), !c.sameFolder) << c.name;
    EXPECT_EQ(destination()->text(), QString::fromUtf8(c.destination)) << c.name;
    // The field can be edited just when the pages go to a folder of their own.
    EXPECT_EQ(destination()->isEnabled(), !c.sameFolder) << c.name;
    EXPECT_EQ(button("rebuildStructureBox")->isChecked(), c.rebuild) << c.name;
    EXPECT_EQ(button("startButton")->text(), QString::fromUtf8(c.start)) << c.name;
    EXPECT_FALSE(m_window->isRunPending()) << c.name;
  }
}

// A folder becomes the source when it is the sole argument and exists; with another argument
// beside it the field stays empty. None of these cases leaves a run pending.
TEST_F(StartupTest, ArgumentsThatStartNoRun) {
  QDir().mkpath(path(QStringLiteral("site")));
  QDir().mkpath(path(QStringLiteral("x.htm")));
  const QString file = writePage(QStringLiteral("a.htm"));
  struct Case {
    const char* name;
    QStringList arguments;
    int page;
    QString sourceField;
    // No destination is stored, so pages go to their own folder by default and an existing source
    // folder is enough to enable the button.
    bool start;
  };
  const Case cases[] = {
      {"no argument", {}, 1, QString(), false},
      {"one existing folder",
       {path(QStringLiteral("site"))},
       1,
       path(QStringLiteral("site")),
       true},
      {"a folder named x.htm is a folder",
       {path(QStringLiteral("x.htm"))},
       1,
       path(QStringLiteral("x.htm")),
       true},
      {"a folder and a file that are no pages",
       {path(QStringLiteral("site")), path(QStringLiteral("notes.txt"))},
       1,
       QString(),
       false},
      {"a missing folder", {path(QStringLiteral("gone"))}, 1, QString(), false},
  };
  // The stored page is the folder page, so a start on the file page shows.
  writeSettings("LanguageID=1\r\nProcessMethod=1\r\nRemoveMethod=1\r\n");
  for (const Case& c : cases) {
    open(c.arguments);
    EXPECT_EQ(page(), c.page) << c.name;
    EXPECT_EQ(sourceFolder()->text(), c.sourceField) << c.name;
    EXPECT_TRUE(listed().isEmpty()) << c.name;
    // The stored choice stays, whereas page arguments would replace it with choice 3.
    EXPECT_EQ(checkedRemoveChoice(), 1) << c.name;
    EXPECT_EQ(button("startButton")->isEnabled(), c.start) << c.name;
    EXPECT_FALSE(m_window->isRunPending()) << c.name;
    EXPECT_FALSE(m_window->isRunActive()) << c.name;
    EXPECT_EQ(read(file), QByteArray(test::kPage)) << c.name;
  }
}

TEST_F(StartupTest, PagesAmongOtherArgumentsRunWithAllThreeOptionsOnceTheWindowShows) {
  // Stored: folder page, "Remove IFrame only", into a folder of the user's.
  const QString out = path(QStringLiteral("out"));
  writeSettings(
      "LanguageID=1\r\nProcessMethod=1\r\nRemoveMethod=1\r\nSaveTotheSameDir=0\r\n"
      "RebuildFolderStructure=0\r\nUserDefinedTargetPath=" +
      out.toStdString() + "\r\n");
  const QString a = writePage(QStringLiteral("src/a.htm"));
  const QString b = writePage(QStringLiteral("src/b.HTML"));
  const QString text = writePage(QStringLiteral("src/c.txt"));
  // Builds the window by hand instead of with open(), so that its state can be checked before it
  // is shown.
  m_window.reset();
  setLanguage(Language::English);
  // Given as b, text, a, and a name with a blank at its end that belongs to no file. The list has
  // to come out as a, b: sorted, and without the other two.
  m_window = std::make_unique<MainWindow>(CommandLine({b, text, a, a + QLatin1Char(' ')}));
  // Nothing runs before the window is shown.
  EXPECT_TRUE(m_window->isRunPending());
  EXPECT_FALSE(m_window->isRunActive());
  EXPECT_FALSE(QFileInfo::exists(out));
  bool shownDuringRun = false;
  // Connected before show(), as the run starts by itself from then on.
  QObject::connect(m_window.get(), &MainWindow::progressShown, m_window.get(),
                   [&] { shownDuringRun = m_window->isVisible(); });
  m_window->show();
  // Each page holds one script, one inline frame and two comments, which makes 2, 2 and 4 for the
  // two pages.
  QTRY_COMPARE(m_window->statusText(),
               QStringLiteral("Pages: 2 cleaned, 0 unchanged, 0 failed; Script removed: 2; "
                              "IFrame removed: 2; Comment removed: 4"));
  EXPECT_TRUE(shownDuringRun);
  EXPECT_FALSE(m_window->isRunPending());
  EXPECT_EQ(listed(), (QStringList{a, b}));
  EXPECT_EQ(page(), 0);
  // The stored choice was 1; pages given as arguments override it.
  EXPECT_EQ(checkedRemoveChoice(), 3);
  const QByteArray cleaned = read(out + QStringLiteral("/a.htm"));
  EXPECT_FALSE(cleaned.isEmpty());
  EXPECT_FALSE(cleaned.contains("<script") || cleaned.contains("<iframe") ||
               cleaned.contains("<!--"));
  EXPECT_FALSE(read(out + QStringLiteral("/b.HTML")).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/c.txt")));
}

// The pages are listed and all removals chosen, but the run is given up and not kept pending:
// typing a destination later enables the Start button, and the user has to press it.
TEST_F(StartupTest, PagesWithABlankStoredDestinationWaitForOne) {
  writeSettings("LanguageID=1\r\nSaveTotheSameDir=0\r\nUserDefinedTargetPath=  \r\n");
  const QString file = writePage(QStringLiteral("src/a.htm"));
  open({file});
  // Whatever the window queued when it showed comes before this.
  bool through = false;
  // A timer of 0 fires after the events already queued, so a run that was going to start would
  // have done so by then.
  QTimer::singleShot(0, m_window.get(), [&through] { through = true; });
  QTRY_VERIFY(through);
  EXPECT_FALSE(m_window->isRunPending());
  EXPECT_FALSE(m_window->isRunActive());
  EXPECT_EQ(listed(), QStringList{file});
  EXPECT_EQ(checkedRemoveChoice(), 3);
  EXPECT_FALSE(button("startButton")->isEnabled());
  EXPECT_EQ(read(file), QByteArray(test::kPage));

  const QString out = path(QStringLiteral("out"));
  typeDestination(out);
  ASSERT_TRUE(button("startButton")->isEnabled());
  runToEnd();
  // Rebuilding the structure puts the page under its folder's name.
  EXPECT_FALSE(read(out + QStringLiteral("/src/a.htm")).isEmpty());
}

TEST_F(StartupTest, PagesWrittenOverTheirSourcesAskFirst) {
  writeSettings("LanguageID=1\r\nSaveTotheSameDir=1\r\n");
  const QString file = writePage(QStringLiteral("a.htm"));
  // Set up before open(), because the question comes up without any click once the window shows.
  const auto question = answerBox(QMessageBox::No);
  open({file});
  QTRY_VERIFY(!question->isEmpty());
  // The answer still has to take effect after the question's text has arrived; the page is
  // compared when the run is over.
  QTRY_VERIFY(!m_window->isRunActive());
  EXPECT_EQ(*question, uiText(Text::OverwriteQuestionOne, {1}));
  EXPECT_EQ(read(file), QByteArray(test::kPage));
}

}  // namespace
}  // namespace quillmere
