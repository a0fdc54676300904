/*
 * Cleans small pages, folders and archives through the main window and compares what the user is
 * told with what reaches the disk. A test writes its sources into the fixture's tree, sets the
 * window's controls, runs to the end, and then reads the status text, the message boxes and the
 * output files. On the side, the progress signal fills a list of reports, one for each page or
 * archive handled, so an empty list shows that a run stopped before its first page. A test that
 * counts reports clears the list where an earlier run left entries. An expected message box gets
 * its answer before the run that shows it.
 */
#include "MainWindowFixture.h"

#include <QDirIterator>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "core/batch/PageHold.h"
#include "core/batch/Processors.h"

#include "support/WarcFixtures.h"

namespace quillmere {
namespace {

// What the window showed at each progress report.
struct Shown {
  qint64 current;
  QString percentage;
  // -1 stands for no bar in the window at that moment, which keeps a missing bar apart from one
  // that stands at 0.
  int barValue;
  bool stopVisible;
};

// Keeps what the window showed while a run was going on, because the bar is gone and the Stop
// button hidden again by the time runToEnd() returns.
class RunTest : public test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The connection needs the window, so the base set-up has to come first. It belongs to that
    // window; the tests that call open() later on read no reports.
    QObject::connect(
        m_window.get(), &MainWindow::progressShown, m_window.get(), [this](qint64 current, qint64) {
          // Looked up anew for each report: the bar is a child of the window just while a run
          // lasts, so a pointer must not be kept from one run to the next.
          auto* bar = m_window->findChild<QProgressBar*>();
          m_reports.push_back(
              {current, percentage(), bar ? bar->value() : -1, button("stopButton")->isVisible()});
        });
  }

  // The three names differ, so the outputs stay apart whether or not the structure is rebuilt.
  // Each page has the fixture's default content with one script in it, so cleaning all three gives
  // "Script removed: 3".
  QStringList threePages() {
    return {writePage(QStringLiteral("src/a.htm")), writePage(QStringLiteral("src/b.htm")),
            writePage(QStringLiteral("src/c.htm"))};
  }

  // Grows over all runs of a test; clear it before a run whose reports are to be counted alone.
  std::vector<Shown> m_reports;
};

// Two scripts (one of them a noscript block), one inline frame and four
// comments: the counts tell the three totals apart.
const char* const kMixedPage =
    "<html><head>\r\n"
    "<script>track()</script>\r\n"
    "</head><body>\r\n"
    "<!-- 1 -->\r\n"
    "<noscript>no</noscript>\r\n"
    "<!-- 2 -->\r\n"
    "<iframe src=\"ad.html\"></iframe>\r\n"
    "<!-- 3 --><p>text</p><!-- 4 -->\r\n"
    "</body></html>\r\n";

// Takes one page through the four removal choices. The totals 2, 1 and 4 differ, so a count shown
// under the wrong label fails, and choice 3 has to give all three in this order.
TEST_F(RunTest, EachOptionCleansThePagesAndEndsWithItsResultText) {
  struct Case {
    int option;
    const char* result;
    bool scriptsGone, framesGone, commentsGone;
  };
  const Case cases[] = {
      {0, "Script removed: 2", true, false, false},
      {1, "IFrame removed: 1", false, true, false},
      {2, "Comment removed: 4", false, false, true},
      {3, "Script removed: 2; IFrame removed: 1; Comment removed: 4", true, true, true},
  };
  // One source serves all four runs, which works because each run writes to a folder of its own
  // and leaves the source alone.
  const QString page = writePage(QStringLiteral("src/mixed.htm"), kMixedPage);
  m_window->addSourceFiles({page});
  for (const Case& c : cases) {
    const QString out = path(QStringLiteral("out%1").arg(c.option));
    click(removeChoice(c.option));
    typeDestination(out);
    m_reports.clear();
    runToEnd();

    EXPECT_EQ(m_window->statusText(),
              QStringLiteral("Pages: 1 cleaned, 0 unchanged, 0 failed; ") + QLatin1String(c.result))
        << c.option;
    // One page gives one report, even when three kinds of content are removed from it in the same
    // run.
    EXPECT_EQ(m_reports.size(), 1u) << c.option;
    // Rebuilding the structure puts the page under its folder's name.
    const QByteArray cleaned = read(out + QStringLiteral("/src/mixed.htm"));
    // Stops here on an empty result, since a file without any content also has no tags and would
    // pass for a thoroughly cleaned page.
    ASSERT_FALSE(cleaned.isEmpty()) << c.option;
    // A noscript block counts as a script: one of each on the page makes the 2 in the result text,
    // and both tags have to go for choices 0 and 3.
    EXPECT_EQ(!cleaned.contains("<script") && !cleaned.contains("<noscript"), c.scriptsGone)
        << c.option;
    EXPECT_EQ(!cleaned.contains("<iframe"), c.framesGone) << c.option;
    EXPECT_EQ(!cleaned.contains("<!--"), c.commentsGone) << c.option;
    EXPECT_TRUE(cleaned.contains("<p>text</p>")) << c.option;
    // The source stays as it was.
    EXPECT_EQ(read(page), QByteArray(kMixedPage));
  }
}

// A page with LF line breaks; removing the comment drops its whole line.
const char* const kLfPage = "<html>\n<!-- note -->\n<p>text</p>\n</html>\n";

// Follows the line-break setting from the settings file to the bytes written. The page has LF
// breaks, so converted and kept breaks give different output.
TEST_F(RunTest, PagesGetCrLfUnlessThePreferencesKeepTheirOwnLineBreaks) {
  struct Case {
    const char* name;
    // Appended to the common settings as it stands, so it brings its own line end; an empty string
    // leaves the key out.
    const char* stored;  // the line-break key, if any
    QByteArray expected;
  };
  // The LF page without its comment line and with each of the remaining four line breaks turned
  // into CR LF.
  const QByteArray crLf("<html>\r\n<p>text</p>\r\n</html>\r\n");
  const Case cases[] = {
      {"a settings file without the key: CR LF", "", crLf},
      {"CR LF stored", "KeepOriginalLineBreaks=0\r\n", crLf},
      {"kept breaks stored: LF as in the page", "KeepOriginalLineBreaks=1\r\n",
       QByteArray("<html>\n<p>text</p>\n</html>\n")},
      {"a stored value that is no number: CR LF", "KeepOriginalLineBreaks=lf\r\n", crLf},
  };
  const QString page = writePage(QStringLiteral("src/lf.htm"), kLfPage);
  int run = 0;
  for (const Case& c : cases) {
    const QString out = path(QStringLiteral("out%1").arg(run++));
    // Has to be on disk before open(), which is where the window takes its settings from. With the
    // structure not rebuilt, the page lands directly in the output folder as lf.htm.
    writeSettings("LanguageID=1\r\nSaveTotheSameDir=0\r\nRebuildFolderStructure=0\r\n" +
                  std::string(c.stored));
    open();
    m_window->addSourceFiles({page});
    // Choice 2 removes comments, and the page has one, so it counts as cleaned and is written in
    // each case.
    click(removeChoice(2));
    typeDestination(out);
    runToEnd();
    EXPECT_EQ(m_window->statusText(),
              QStringLiteral("Pages: 1 cleaned, 0 unchanged, 0 failed; Comment removed: 1"))
        << c.name;
    EXPECT_EQ(read(out + QStringLiteral("/lf.htm")), c.expected) << c.name;
  }
  // Checked once after all four runs: neither the conversion nor the removal touched the source.
  EXPECT_EQ(read(page), QByteArray(kLfPage));
}

// Compares the three reports of a three-page run, then checks that the window is back in its idle
// state.
TEST_F(RunTest, ProgressFollowsThePagesAndClearsWhenTheRunEnds) {
  m_window->addSourceFiles(threePages());
  typeDestination(path(QStringLiteral("out")));
  runToEnd();
  ASSERT_EQ(m_reports.size(), 3u);
  // The number is padded on the left to ten characters: five blanks before 33.33, four before
  // 100.00. After one page of three the value is 1/3, rounded to two places.
  const char* percentages[] = {"     33.33 %", "     66.67 %", "    100.00 %"};
  // The reports count from 1, so the entry at index 0 belongs to the first page done and the last
  // one reaches the full 3.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m_reports[i].current, i + 1);
    EXPECT_EQ(m_reports[i].percentage, QLatin1String(percentages[i]));
    EXPECT_EQ(m_reports[i].barValue, i + 1);
    EXPECT_TRUE(m_reports[i].stopVisible);
  }
  EXPECT_TRUE(percentage().isEmpty());
  // The bar is taken out of the window after the run, not just hidden: findChild() would still
  // find a hidden one.
  EXPECT_EQ(m_window->findChild<QProgressBar*>(), nullptr);
  EXPECT_TRUE(button("startButton")->isVisible());
  EXPECT_FALSE(button("stopButton")->isVisible());
  EXPECT_FALSE(m_window->isBusy());
  EXPECT_FALSE(m_window->isRunActive());
}

// Guards the way of a folder name from the settings file through the window and back to the file
// system, where a detour over UTF-8 would replace the odd byte.
TEST_F(RunTest, FolderNamesThatAreNoUtf8ReachTheDiskUnchanged) {
  // The destination is stored as its bytes, Latin-1 "café"; the window shows
  // it and runs into that very folder.
  const std::string out = m_tree.path("caf\xe9");
  // Put together from std::string pieces, so the byte goes into the file as it is, without a
  // conversion through QString.
  writeSettings(
      "LanguageID=1\r\nSaveTotheSameDir=0\r\nRebuildFolderStructure=0\r\n"
      "UserDefinedTargetPath=" +
      out + "\r\n");
  open();
  m_window->addSourceFiles({writePage(QStringLiteral("src/a.htm"))});
  runToEnd();
  EXPECT_EQ(m_window->statusText(),
            QStringLiteral("Pages: 1 cleaned, 0 unchanged, 0 failed; Script removed: 1"));
  // Looks the file up by the original bytes. A path that had been through QString could miss the
  // folder, or hide that the run had made another one.
  EXPECT_FALSE(test::readFile(out + "/a.htm").empty());
}

// The counterpart to the runs that rebuild the structure: out/a.htm has to be there, and no folder
// out/src beside it.
TEST_F(RunTest, FileRunWithoutRebuildingWritesStraightIntoTheDestination) {
  m_window->addSourceFiles({writePage(QStringLiteral("src/a.htm"))});
  // The box is ticked to begin with, so this click turns rebuilding off.
  click(button("rebuildStructureBox"));
  typeDestination(path(QStringLiteral("out")));
  runToEnd();
  EXPECT_FALSE(read(path(QStringLiteral("out/a.htm"))).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out/src"))));
}

// Compares the complete set of files below the destination, so a page too many is noticed as well
// as one too few.
TEST_F(RunTest, FolderRunKeepsTheFolderNameWhenRebuildingAndIsFlatOtherwise) {
  struct Case {
    const char* name;
    bool subfolders, rebuild;
    std::vector<const char*> written;  // below the destination
  };
  const Case cases[] = {
      {"rebuilt, without subfolders", false, true, {"site/a.htm"}},
      {"rebuilt, with subfolders", true, true, {"site/a.htm", "site/sub/b.htm"}},
      {"flat, with subfolders", true, false, {"a.htm", "b.htm"}},
  };
  writePage(QStringLiteral("site/a.htm"));
  writePage(QStringLiteral("site/sub/b.htm"));
  writePage(QStringLiteral("site/sub/skip.txt"));
  int run = 0;
  for (const Case& c : cases) {
    const QString out = path(QStringLiteral("out%1").arg(run++));
    clickTab(1);
    sourceFolder()->setText(path(QStringLiteral("site")));
    // The window stays open between cases and a click toggles the box, so it is clicked just when
    // its state differs from the one the case asks for.
    if (button("includeSubfoldersBox")->isChecked() != c.subfolders)
      click(button("includeSubfoldersBox"));
    if (button("rebuildStructureBox")->isChecked() != c.rebuild)
      click(button("rebuildStructureBox"));
    typeDestination(out);
    m_reports.clear();
    runToEnd();

    // Cuts the destination and the slash after it from each path, so a file at out0/site/a.htm is
    // compared as "site/a.htm".
    QStringList written;
    QDirIterator files(out, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) written << files.next().mid(out.size() + 1);
    // QDirIterator promises no order. Sorting makes the lists comparable, provided the names in
    // each case are given in sorted order too.
    written.sort();
    QStringList expected;
    for (const char* file : c.written) expected << QLatin1String(file);
    EXPECT_EQ(written, expected) << c.name;
    // One report for each page written; skip.txt lies in the searched folder but is neither
    // cleaned nor counted.
    EXPECT_EQ(m_reports.size(), c.written.size()) << c.name;
  }
}

// Without the structure, site/a.htm and site/sub/a.htm would both be written to out/a.htm. The
// clash has to be found while planning, before the first page is cleaned.
TEST_F(RunTest, FlatFolderRunWithPagesOfOneNameIsRefusedBeforeAnythingIsWritten) {
  writePage(QStringLiteral("site/a.htm"));
  writePage(QStringLiteral("site/sub/a.htm"));
  clickTab(1);
  sourceFolder()->setText(path(QStringLiteral("site")));
  click(button("rebuildStructureBox"));
  const QString out = path(QStringLiteral("out"));
  typeDestination(out);
  auto error = answerBox(QMessageBox::Ok);
  runToEnd();
  // The one wording of the clash, as the command line gives it.
  EXPECT_EQ(*error,
            QStringLiteral("Nothing was written: some pages would have the same output file.\n") +
                path(QStringLiteral("site/sub/a.htm")) +
                QStringLiteral(": would overwrite the cleaned copy of ") +
                path(QStringLiteral("site/a.htm")) + QStringLiteral(": ") + out +
                QStringLiteral("/a.htm"));
  EXPECT_TRUE(m_reports.empty());
  // Not even the destination folder is made, so the refusal leaves no trace on the disk.
  EXPECT_FALSE(QFileInfo::exists(out));
  EXPECT_EQ(m_window->statusText(), QStringLiteral("Cancelled: nothing was written."));
}

// Subfolders are searched here, and the destination is one of them. Output of an earlier run must
// not become the input of the next.
TEST_F(RunTest, DestinationInsideTheSourceIsNeverSearched) {
  writePage(QStringLiteral("site/a.htm"));
  clickTab(1);
  sourceFolder()->setText(path(QStringLiteral("site")));
  typeDestination(path(QStringLiteral("site/clean")));
  // The second run is the one that matters: by then site/clean/site/a.htm exists, and a search
  // that went into the destination would report two pages instead of one.
  for (int run = 0; run < 2; ++run) {
    m_reports.clear();
    runToEnd();
    EXPECT_EQ(m_reports.size(), 1u) << run;
  }
  EXPECT_FALSE(read(path(QStringLiteral("site/clean/site/a.htm"))).isEmpty());
  // This is where copies of the copies would have been put.
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("site/clean/site/clean"))));
}

// Cleans the same archive twice, first plain from the file list and then gzipped from a folder
// search, and expects the same totals both times.
TEST_F(RunTest, ArchivesAreCleanedFromTheListAndFromAFolderSearchThatAsksForThem) {
  // Two records, of which the response alone holds HTML: hence "2 read, 1 cleaned". The archive as
  // a whole counts as one page.
  const std::string archive = test::warcRecord({{"WARC-Type", "warcinfo"}}, "software: x\r\n") +
                              test::htmlResponseRecord("<urn:uuid:p>", "http://a/",
                                                       {{"Content-Type", "text/html"}}, kMixedPage);
  const QString listed = path(QStringLiteral("src/crawl.warc"));
  test::writeFile(listed.toStdString(), archive);
  test::writeFile(path(QStringLiteral("site/crawl.warc.gz")).toStdString(), test::gzip(archive));
  // A decoy: with the archive search on, the folder run is to pass over this ordinary page.
  writePage(QStringLiteral("site/a.htm"));
  click(removeChoice(3));
  const QString counts = QStringLiteral(
      "Pages: 1 cleaned, 0 unchanged, 0 failed; Records: 2 read, 1 cleaned; Script removed: 2; "
      "IFrame removed: 1; Comment removed: 4");

  m_window->addSourceFiles({listed});
  typeDestination(path(QStringLiteral("out")));
  runToEnd();
  EXPECT_EQ(m_window->statusText(), counts);
  // A file run keeps the page's own folder name, as for pages.
  const QByteArray written = read(path(QStringLiteral("out/src/crawl.warc")));
  EXPECT_TRUE(written.contains("WARC-Type: warcinfo\r\nWARC-Date:")) << "Quillmere's own first";
  EXPECT_TRUE(written.contains("<p>text</p>"));
  EXPECT_FALSE(written.contains("<script>"));

  clickTab(1);
  sourceFolder()->setText(path(QStringLiteral("site")));
  click(button("searchArchivesBox"));
  typeDestination(path(QStringLiteral("folder")));
  // Drops what the file run reported, so the size below speaks for the folder run alone.
  m_reports.clear();
  runToEnd();
  EXPECT_EQ(m_reports.size(), 1u) << "the archive, not the page";
  EXPECT_EQ(m_window->statusText(), counts);
}

// Every run whose cleaned pages would replace their sources asks first,
// naming how many, and only such a run.
TEST_F(RunTest, OverwritingSourcesIsAskedWithTheCountAndOnlyThen) {
  const QStringList pages = threePages();
  m_window->addSourceFiles(pages);
  click(button("sameFolderChoice"));
  // No has to end the run before any page is touched; the empty report list and the unchanged
  // sources show it.
  auto question = answerBox(QMessageBox::No);
  runToEnd();
  EXPECT_EQ(*question,
            QStringLiteral("The cleaned copies will overwrite 3 original pages. Continue?"));
  EXPECT_TRUE(m_reports.empty());
  EXPECT_EQ(m_window->statusText(), QStringLiteral("Cancelled: nothing was written."));
  for (const QString& page : pages) EXPECT_EQ(read(page), QByteArray(test::kPage));

  // Same list, other answer. The cancelled run left no reports, so the count of 3 below needs no
  // clearing first.
  answerBox(QMessageBox::Yes);
  runToEnd();
  EXPECT_EQ(m_reports.size(), 3u);
  EXPECT_EQ(m_window->statusText(),
            QStringLiteral("Pages: 3 cleaned, 0 unchanged, 0 failed; Script removed: 3"));
  EXPECT_FALSE(read(pages[0]).contains("<script"));

  // A folder text that looks like the destination asks nothing when the
  // pages go elsewhere (the folder tab is not even shown).
  m_reports.clear();
  click(button("ownFolderChoice"));
  sourceFolder()->setText(QStringLiteral("/Web/Site"));
  // The folder text is set to the destination after the destination was typed, so the two are
  // equal when the run starts. No answer is set up, as no box is expected.
  typeDestination(path(QStringLiteral("out")));
  sourceFolder()->setText(path(QStringLiteral("out")));
  runToEnd();
  // The run before already took the scripts out of these pages, yet each still gets its report.
  EXPECT_EQ(m_reports.size(), 3u);
}

// The folder is looked for when the run starts, and a missing one ends the run with a message box
// and the same status text as a refused question.
TEST_F(RunTest, MissingSourceFolderIsReportedAndNothingRuns) {
  clickTab(1);
  click(button("sameFolderChoice"));
  sourceFolder()->setText(path(QStringLiteral("gone")));
  auto error = answerBox(QMessageBox::Ok);
  // As start-up would; the Start button itself is disabled here.
  m_window->startRun();
  waitForRunEnd();
  EXPECT_EQ(*error, QStringLiteral("The source path is not existed."));
  EXPECT_TRUE(m_reports.empty());
  EXPECT_EQ(m_window->statusText(), QStringLiteral("Cancelled: nothing was written."));
}

// A relative path would depend on the folder the program was started from, so the run is refused
// instead of resolving it.
TEST_F(RunTest, RelativeDestinationIsRefusedWithAMessage) {
  m_window->addSourceFiles({writePage(QStringLiteral("src/a.htm"))});
  typeDestination(QStringLiteral("out"));
  auto error = answerBox(QMessageBox::Ok);
  runToEnd();
  EXPECT_EQ(*error, QStringLiteral("The destination folder \"out\" is not a full path; give a "
                                   "folder that starts with /."));
  EXPECT_TRUE(m_reports.empty());
  // The place a resolved "out" would lead to, with the page's folder rebuilt below it.
  EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("out/src/a.htm"))));
}

// A search that finds nothing is no error: no box is expected, just the status text.
TEST_F(RunTest, FolderWithoutPagesSaysSo) {
  writePage(QStringLiteral("empty/notes.txt"));
  clickTab(1);
  sourceFolder()->setText(path(QStringLiteral("empty")));
  typeDestination(path(QStringLiteral("out")));
  runToEnd();
  EXPECT_TRUE(m_reports.empty());
  EXPECT_EQ(m_window->statusText(), QStringLiteral("No pages found."));
}

// Pages that fail do not stop the run. They are gathered and told in one box at its end, with a
// heading that fits their number and a reason for each page.
TEST_F(RunTest, PagesThatCouldNotBeCleanedAreNamedAfterTheRunInTheInterfaceLanguage) {
  struct Case {
    const char* name;
    Language language;
    int missing;
    const char* heading;
    const char* reason;
  };
  const Case cases[] = {
      {"one page", Language::English, 1, "1 page could not be cleaned:\n",
       ": passed over: no such file"},
      {"two pages", Language::English, 2, "2 pages could not be cleaned:\n",
       ": passed over: no such file"},
      {"in Chinese", Language::SimplifiedChinese, 1, "1 个页面未能清理：\n",
       "：已跳过：文件不存在"},
      {"in Traditional Chinese", Language::TraditionalChinese, 2, "2 個頁面未能清理：\n",
       "：已跳過：文件不存在"},
  };
  for (const Case& c : cases) {
    m_window->switchLanguage(c.language);
    // The list outlives a case, so pages from the one before would otherwise add to the counts.
    click(button("clearListButton"));
    QStringList pages{writePage(QStringLiteral("src/a.htm"))};
    // path() just builds the name; without writePage() there is no such file when the run gets to
    // it.
    for (int i = 0; i < c.missing; ++i) pages << path(QStringLiteral("src/gone%1.htm").arg(i));
    m_window->addSourceFiles(pages);
    typeDestination(path(QStringLiteral("out")));
    auto error = answerBox(QMessageBox::Ok);
    runToEnd();
    EXPECT_TRUE(error->startsWith(QString::fromUtf8(c.heading)))
        << c.name << ": " << error->toStdString();
    // Each missing page has to stand in the box with its own reason, not just the first one.
    for (int i = 0; i < c.missing; ++i)
      EXPECT_TRUE(error->contains(path(QStringLiteral("src/gone%1.htm").arg(i)) +
                                  QString::fromUtf8(c.reason)))
          << c.name << ": " << error->toStdString();
    // The page that is there was cleaned all the same.
    if (c.language == Language::English) {
      // Compared for the English cases alone, because the expected text is written out in English
      // here.
      EXPECT_EQ(m_window->statusText(),
                QStringLiteral("Pages: 1 cleaned, 0 unchanged, %1 failed; Script removed: 1")
                    .arg(c.missing))
          << c.name;
    }
  }
}

// Unlike a missing page, this failure lies on the output side: the page can be read but has
// nowhere to go. The folder and the reason have to be told in the language chosen last.
TEST_F(RunTest, EveryKindOfFailureIsToldInTheInterfaceLanguage) {
  const QString page = writePage(QStringLiteral("src/a.htm"));
  const QString blocked = path(QStringLiteral("blocked"));
  // A file where the output folder should be: the folder cannot be made.
  test::writeFile(blocked.toStdString(), "in the way");
  m_window->addSourceFiles({page});
  for (Language language : {Language::English, Language::TraditionalChinese}) {
    m_window->switchLanguage(language);
    // Typed again for each language, so both runs fail on the same blocked path.
    typeDestination(blocked);
    auto error = answerBox(QMessageBox::Ok);
    runToEnd();
    const QString expected = language == Language::English
                                 ? QStringLiteral(
                                       ": cannot create the folder: a part of the path "
                                       "is no folder")
                                 : QString::fromUtf8("：無法創建文件夾：路徑中有一部分不是文件夾");
    // Named by the folder that could not be made, which all below it share.
    EXPECT_TRUE(error->contains(blocked + expected))
        << static_cast<int>(language) << ": " << error->toStdString();
  }
}

// A destination that maps a page onto itself is the page's own folder: the
// question names the one page, whatever the source folder's text.
TEST_F(RunTest, PageIsWrittenOverItselfOnlyAfterTheOverwriteQuestion) {
  const QString page = writePage(QStringLiteral("src/a.htm"));
  const QString root = QString::fromStdString(m_tree.root());
  // The page lies at src/a.htm below the root. Rebuilding puts src/a.htm below the destination, so
  // with the root as destination source and output are the same file.
  m_window->addSourceFiles({page});
  // With the folder structure rebuilt, the folder above holds src/a.htm.
  typeDestination(root);
  sourceFolder()->setText(path(QStringLiteral("elsewhere")));
  auto question = answerBox(QMessageBox::No);
  runToEnd();
  EXPECT_EQ(*question,
            QStringLiteral("The cleaned copy will overwrite 1 original page. Continue?"));
  // The script is still there, so No kept the page as it was.
  EXPECT_TRUE(read(page).contains("<script"));

  answerBox(QMessageBox::Yes);
  runToEnd();
  EXPECT_FALSE(read(page).contains("<script"));
}

// The window writes through the same core as the command line: a page saved
// again while the run cleans it is kept, and named with the reason.
TEST_F(RunTest, APageReplacedWhileTheRunCleansItIsKeptAndNamed) {
  const QString page = writePage(QStringLiteral("src/a.htm"));
  m_window->addSourceFiles({page});
  click(button("sameFolderChoice"));
  const std::string fresh = "<p>saved again meanwhile</p>\r\n";
  // Runs in the worker while the page is being cleaned. The new text goes to a file beside the
  // page and is then renamed over it, so the page is replaced in one step and no half-written
  // state can be read.
  setPageHold([&fresh](const std::string& source) {
    test::writeFile(source + ".part", fresh);
    std::filesystem::rename(source + ".part", source);
  });
  // Two boxes follow each other: the overwrite question, then the error. The answer to the second
  // is set up when the first is given, so its text holder exists only from then on and needs this
  // outer pointer.
  auto error = std::make_shared<std::shared_ptr<QString>>();
  answerBox(QMessageBox::Yes, [error] { *error = answerBox(QMessageBox::Ok); });
  runToEnd();
  // The hold refers to a local string, so it has to be taken out before the test returns.
  setPageHold({});
  // Null if the overwrite question did not come up, in which case the lines below would have
  // nothing to read.
  ASSERT_TRUE(*error);
  EXPECT_TRUE((*error)->contains(page) &&
              (*error)->contains("the page changed while it was cleaned"))
      << (*error)->toStdString();
  EXPECT_EQ(read(page), QByteArray::fromStdString(fresh));
}

// The window cleans with one worker per processor: two pages are held at
// once, each in a worker of its own, before either is written. With one
// worker the second page would only come once the first is let go.
TEST_F(RunTest, TwoPagesAreCleanedAtOnceOnSeveralProcessors) {
  // With a single worker the first page would wait in the hold for a second one that cannot come,
  // and the run would not end.
  if (usableProcessors() < 2) GTEST_SKIP() << "one processor: one worker";
  m_window->addSourceFiles(
      {writePage(QStringLiteral("src/a.htm")), writePage(QStringLiteral("src/b.htm"))});
  typeDestination(path(QStringLiteral("out")));
  std::mutex mutex;
  std::condition_variable changed;
  // Holds thread ids, not pages, so one worker that came by twice would still count as one.
  std::set<std::thread::id> holding;
  // The first worker adds itself, finds a size of 1 and waits, which releases the mutex. The
  // second makes it 2, wakes the first and passes its own wait at once. The ids stay in the set,
  // so the condition remains true for both.
  setPageHold([&](const std::string&) {
    std::unique_lock lock(mutex);
    holding.insert(std::this_thread::get_id());
    changed.notify_all();
    changed.wait(lock, [&] { return holding.size() == 2; });
  });
  // Clicked directly instead of through runToEnd(), because the set has to be looked at while the
  // run is still going on.
  click(button("startButton"));
  const auto heldAtOnce = [&] {
    std::lock_guard lock(mutex);
    return holding.size();
  };
  // Keeps the window's events going while it waits, for up to 30 seconds.
  QTRY_COMPARE_WITH_TIMEOUT(heldAtOnce(), std::size_t{2}, 30000);
  waitForRunEnd();
  // Taken out after the run has ended and before the mutex, the condition variable and the set go
  // out of scope, as the hold refers to all three.
  setPageHold({});
  EXPECT_EQ(m_window->runController()->summary().jobs, 2u);
}

}  // namespace
}  // namespace quillmere
