/*
 * Runs pages through the window and checks what the user gets at the end: the result bar with its
 * list of changed pages and its button for the destination, the summary of a dry run, the backups
 * and the desktop notice. Where the command line can do the same, test::runCli works on the same
 * folder or on a twin of it and the two results are compared. Answers to dialogs are set up before
 * the action that brings the dialog up, as that action waits for it to close.
 */
#include "MainWindowFixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "FakeOpener.h"
#include "gui/ChangedPagesDialog.h"
#include "gui/PreferencesDialog.h"
#include "gui/RunEndNotice.h"
#include "support/CliRunner.h"

namespace quillmere {
namespace {

// Nothing to remove by any option.
const char* const kPlainPage = "<html><body>\r\n<p>plain</p>\r\n</body></html>\r\n";

class RunResultTest : public test::MainWindowTest {
 protected:
  // Two pages with a script, one without, in a folder and a subfolder.
  QString writeSite(const QString& name) const {
    writePage(name + QStringLiteral("/a.htm"));
    writePage(name + QStringLiteral("/plain.htm"), kPlainPage);
    writePage(name + QStringLiteral("/sub/c.htm"));
    return path(name);
  }
  void chooseFolder(const QString& folder) const {
    clickTab(1);
    sourceFolder()->setText(folder);
  }

  // What the changed-pages dialog shows, its heading and its list; Copy is
  // pressed before it is closed.
  std::pair<QString, QString> showChangedPages() const {
    // Shared with the callback, which runs from the event loop and so keeps the pair alive by
    // itself.
    auto shown = std::make_shared<std::pair<QString, QString>>();
    test::whenModalShows<ChangedPagesDialog>([shown](ChangedPagesDialog* dialog) {
      shown->first = dialog->findChild<QLabel*>(QStringLiteral("changedPagesHeading"))->text();
      shown->second =
          dialog->findChild<QPlainTextEdit*>(QStringLiteral("changedPagesList"))->toPlainText();
      dialog->findChild<QPushButton*>(QStringLiteral("copyPagesButton"))->click();
      dialog->findChild<QPushButton*>(QStringLiteral("closePagesButton"))->click();
    });
    click(button("showChangedPagesButton"));
    return *shown;
  }

  // The names quillmere-cli --list gives for the same folder and options.
  static QString cliList(const QString& folder, const std::vector<std::string>& options) {
    // These options must match what the window is set to, scripts only and CRLF line breaks with
    // subfolders included. Otherwise the lists could differ for reasons that have nothing to do
    // with the window.
    std::vector<std::string> args = {"-l", "-r", "-m", "scripts", "--line-breaks", "crlf"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(folder.toStdString());
    const test::CliResult result = test::runCli(args);
    // Not an ASSERT, which cannot be used in a function that returns a value.
    EXPECT_EQ(result.status, 0) << result.err;
    // The newline after the last name is trimmed to match the text of the dialog's list.
    return QString::fromStdString(result.out).trimmed();
  }
};

TEST_F(RunResultTest, TheChangedPagesAreTheCommandLinesListSelectableAndCopyable) {
  const QString site = writeSite(QStringLiteral("site"));
  // Asked for before the window runs, with -n so that nothing is written and the window still
  // finds the pages as they were.
  const QString expected = cliList(site, {"-n"});
  // Two names, a.htm and sub/c.htm. Empty output would split into one empty string, so this also
  // keeps two empty lists from passing as equal.
  ASSERT_EQ(expected.split(QLatin1Char('\n')).size(), 2) << expected.toStdString();
  chooseFolder(site);
  EXPECT_FALSE(find<QWidget>("runResultBar")->isVisible());
  typeDestination(path(QStringLiteral("out")));
  runToEnd();
  ASSERT_TRUE(find<QWidget>("runResultBar")->isVisible());
  const auto [heading, list] = showChangedPages();
  EXPECT_EQ(heading, QStringLiteral("Pages the run changed: 2"));
  EXPECT_EQ(list, expected);
  // The clipboard text ends its last line with a newline, which cliList had trimmed.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), expected + QLatin1Char('\n'));
}

TEST_F(RunResultTest, OpenDestinationAsksTheOpenerForTheFolderOfTheResults) {
  struct Case {
    const char* name;
    bool byFolder;
    bool inPlace;
    const char* opened;  // below the tree
  };
  const Case cases[] = {
      {"pages into a folder with blanks", false, false, "clean out"},
      {"a folder into a folder", true, false, "clean out"},
      {"a folder in place: the folder searched", true, true, "my site"},
      {"pages in place: the first page's folder", false, true, "my site"},
  };
  // The cases share one window and one tree. Each writes the pages anew, since an in-place run has
  // cleaned them, and sets both the tab and the destination choice, since the case before left its
  // own.
  for (const Case& c : cases) {
    const QString site = writeSite(QStringLiteral("my site"));
    if (c.byFolder) {
      chooseFolder(site);
    } else {
      clickTab(0);
      m_window->addSourceFiles({site + QStringLiteral("/a.htm")});
    }
    if (c.inPlace) {
      click(button("sameFolderChoice"));
      answerBox(QMessageBox::Yes);
    } else {
      click(button("ownFolderChoice"));
      typeDestination(path(QStringLiteral("clean out")));
    }
    runToEnd();
    // In place before the click, and new in each case, so that one link is expected every time.
    test::FakeOpener desktop;
    ASSERT_TRUE(button("openDestinationButton")->isVisible()) << c.name;
    click(button("openDestinationButton"));
    QTRY_COMPARE(desktop.links().size(), 1);
    EXPECT_EQ(desktop.links()[0].toLocalFile(), path(QLatin1String(c.opened))) << c.name;
    // Waited for while the opener of this case still exists.
    QTRY_VERIFY(test::FakeOpener::allHandled());
  }
}

TEST_F(RunResultTest, ADryRunWritesNothingAndCountsWhatWouldChange) {
  const QString site = writeSite(QStringLiteral("site"));
  struct Case {
    const char* name;
    bool inPlace;
  };
  const Case cases[] = {{"into a folder", false}, {"in place, without the question", true}};
  // Both cases can use the same site because a dry run leaves its pages as they were.
  for (const Case& c : cases) {
    chooseFolder(site);
    click(button(c.inPlace ? "sameFolderChoice" : "ownFolderChoice"));
    if (!c.inPlace) typeDestination(path(QStringLiteral("out")));
    // The box stays ticked from the first case; a second click would untick it and make the next
    // run a real one.
    if (!find<QCheckBox>("dryRunBox")->isChecked()) click(button("dryRunBox"));
    // Taken of the whole tree, not just the site, so a page written into the out folder would show
    // as well.
    const std::string before = m_tree.snapshot();
    // No question: a box would fail the test as a pending modal.
    runToEnd();
    EXPECT_EQ(m_tree.snapshot(), before) << c.name;
    EXPECT_EQ(m_window->statusText(),
              QStringLiteral("Dry run, nothing written: 2 would change, 1 unchanged, 0 failed; "
                             "Script removed: 2"))
        << c.name;
    // Nothing to open; the pages that would change, as -n -l names them.
    EXPECT_FALSE(button("openDestinationButton")->isVisible()) << c.name;
    const auto [heading, list] = showChangedPages();
    EXPECT_EQ(heading, QStringLiteral("Pages the run would change: 2")) << c.name;
    EXPECT_EQ(list, cliList(site, {"-n"})) << c.name;
  }
  // Unticked, the next run writes.
  click(button("dryRunBox"));
  click(button("ownFolderChoice"));
  runToEnd();
  EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("out/site/a.htm"))));
}

TEST_F(RunResultTest, BackupsInPlaceKeepTheOriginalsAsTheCommandLineDoes) {
  struct Case {
    const char* name;
    const char* stored;  // the settings' backup keys
    std::vector<std::string> cli;
    const char* backup;  // of a.htm, below the site
  };
  // Every site starts with a.htm.~1~, so a numbered backup of a.htm becomes a.htm.~2~. With
  // "existing" the choice is made page by page: a.htm gets ~2~ too, while sub/c.htm has no
  // numbered backup and gets the simple c.htm~.
  const Case cases[] = {
      {"simple, with its suffix",
       "Backup=simple\r\nBackupSuffix=.orig\r\n",
       {"--backup=simple", "-S", ".orig"},
       "a.htm.orig"},
      {"numbered, after the one there", "Backup=numbered\r\n", {"--backup=numbered"}, "a.htm.~2~"},
      {"existing: numbered where there are numbered ones",
       "Backup=existing\r\n",
       {"--backup=existing"},
       "a.htm.~2~"},
      {"existing: simple elsewhere", "Backup=existing\r\n", {"--backup=existing"}, "sub/c.htm~"},
  };
  // Gives each case its own pair of folders, window0 and cli0 first, so backups left by one case
  // cannot change the names in the next.
  int run = 0;
  for (const Case& c : cases) {
    const std::string window = "window" + std::to_string(run);
    const std::string cli = "cli" + std::to_string(run++);
    for (const std::string& site : {window, cli}) {
      writeSite(QString::fromStdString(site));
      writePage(QString::fromStdString(site) + QStringLiteral("/a.htm.~1~"), "an older backup");
    }
    // Written before open(), which reads them. They make the window start ready for a folder run
    // in place, so no tab or choice is clicked here.
    writeSettings("LanguageID=1\r\nSaveTotheSameDir=1\r\nProcessMethod=1\r\n" +
                  std::string(c.stored));
    open();
    sourceFolder()->setText(path(QString::fromStdString(window)));
    answerBox(QMessageBox::Yes);
    runToEnd();
    // The same cleaning as the window does, in place on the twin folder, plus the backup options
    // that correspond to the stored keys.
    std::vector<std::string> args = {"-i", "-r", "-m", "scripts", "--line-breaks", "crlf"};
    args.insert(args.end(), c.cli.begin(), c.cli.end());
    args.push_back(m_tree.path(cli));
    const test::CliResult result = test::runCli(args);
    ASSERT_EQ(result.status, 0) << result.err;

    // The same file names on both sides; the checks below then look into the window's files: the
    // backup holds the page as it was, the older backup is untouched and the page itself is
    // cleaned.
    EXPECT_EQ(m_tree.files(window), m_tree.files(cli)) << c.name;
    EXPECT_EQ(m_tree.read(window + "/" + c.backup), test::kPage) << c.name;
    EXPECT_EQ(m_tree.read(window + "/a.htm.~1~"), "an older backup") << c.name;
    EXPECT_EQ(m_tree.read(window + "/a.htm").find("<script"), std::string::npos) << c.name;
  }
}

TEST_F(RunResultTest, ABackupSuffixThatCannotBeUsedIsRefusedBeforeAnythingIsWritten) {
  const QString site = writeSite(QStringLiteral("site"));
  // One suffix that ends like a page, one with a path separator and one that ends like a
  // compressed file.
  for (const char* suffix : {".htm", "/x", ".gz"}) {
    writeSettings(
        "LanguageID=1\r\nSaveTotheSameDir=1\r\nProcessMethod=1\r\nBackup=simple\r\n"
        "BackupSuffix=" +
        std::string(suffix) + "\r\n");
    open();
    sourceFolder()->setText(site);
    const std::string before = m_tree.snapshot();
    // The text is filled in when the box shows, so it is read only after runToEnd.
    auto error = answerBox(QMessageBox::Ok);
    runToEnd();
    EXPECT_EQ(*error, uiText(Text::BackupSuffixRefused, {QString::fromLatin1(suffix)})) << suffix;
    EXPECT_EQ(m_tree.snapshot(), before) << suffix;
  }
}

TEST_F(RunResultTest, TheBackupChoiceOfPreferencesIsStoredAndUsedByTheNextRun) {
  // No backup keys are stored, so the dialog must show its defaults: the first choice, with the
  // suffix ~ greyed out.
  writeSettings("LanguageID=1\r\nSaveTotheSameDir=1\r\n");
  open();
  test::whenModalShows<PreferencesDialog>([](PreferencesDialog* dialog) {
    auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("backupChoice"));
    auto* suffix = dialog->findChild<QLineEdit*>(QStringLiteral("backupSuffixEdit"));
    EXPECT_EQ(choice->currentIndex(), 0);
    EXPECT_FALSE(suffix->isEnabled());
    EXPECT_EQ(suffix->text(), QStringLiteral("~"));
    // Numbered comes before simple to show that the suffix box opens for simple only, and not for
    // just any choice other than the first.
    choice->setCurrentIndex(2);  // numbered: no suffix
    EXPECT_FALSE(suffix->isEnabled());
    choice->setCurrentIndex(1);  // simple
    EXPECT_TRUE(suffix->isEnabled());
    suffix->setText(QStringLiteral(".orig"));
    dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
  });
  // The callback presses OK, so the choice is in the settings file by the time it is read below.
  find<QAction>("preferencesAction")->trigger();
  const std::string stored = test::readFile(settingsFile());
  EXPECT_NE(stored.find("Backup=simple\r\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find("BackupSuffix=.orig\r\n"), std::string::npos) << stored;

  const QString page = writePage(QStringLiteral("in/a.htm"));
  // The window is not opened again: the run has to pick up the new preferences in the one where
  // they were changed.
  m_window->addSourceFiles({page});
  answerBox(QMessageBox::Yes);
  runToEnd();
  EXPECT_EQ(read(page + QStringLiteral(".orig")), QByteArray(test::kPage));
  EXPECT_FALSE(read(page).contains("<script"));
}

TEST_F(RunResultTest, ALongRunEndingWhileTheUserIsElsewhereIsToldOnTheDesktop) {
  struct Case {
    const char* name;
    std::chrono::seconds took;
    bool elsewhere;  // another window is active when the run ends
    bool told;
  };
  const Case cases[] = {
      {"long, the user elsewhere", std::chrono::seconds(30), true, true},
      {"short, the user elsewhere", std::chrono::seconds(1), true, false},
      {"long, watched in the window", std::chrono::seconds(30), false, false},
  };
  m_window->addSourceFiles({writePage(QStringLiteral("in/a.htm"))});
  typeDestination(path(QStringLiteral("out")));
  for (const Case& c : cases) {
    // Shared, because the window keeps the notice and its clock beyond this pass of the loop.
    auto now = std::make_shared<std::chrono::steady_clock::time_point>();
    QStringList told;
    // Each case replaces the notice, its clock and the place the messages go to, so told holds
    // only what this run reported.
    m_window->setEndNotice(
        RunEndNotice([now] { return *now; }),
        [&told](const QString& title, const QString& body) { told << title << body; });
    m_window->activateWindow();
    // The case before may have left another window active, so the start is made certain; the third
    // case depends on it to the end.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get())) << c.name;
    // The run is held at its page while the clock moves on and the user
    // goes to another window.
    m_window->runController()->holdBeforeStartingPage(1);
    click(button("startButton"));
    QTRY_VERIFY(m_window->runController()->isWaitingAtHold());
    *now += c.took;
    // Lives until the end of the pass, so it is still the active window when the run ends.
    QWidget other;
    if (c.elsewhere) {
      other.show();
      other.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&other)) << c.name;
    }
    m_window->runController()->releaseHold();
    waitForRunEnd();
    // Built after the run has ended, because the body of the message is the final status text.
    const QStringList expected =
        c.told
            ? QStringList{QStringLiteral("Quillmere: the run has finished"), m_window->statusText()}
            : QStringList{};
    EXPECT_EQ(told, expected) << c.name;
  }
}

}  // namespace
}  // namespace quillmere
