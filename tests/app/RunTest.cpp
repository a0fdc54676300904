/*
 * Runs whole cleaning jobs through the window and checks the pages written, the result text in the
 * status bar and the progress shown on the way. A test fills the list or the source folder, sets
 * the destination, registers answers for the boxes it expects and clicks Start; the run is over
 * when the click returns, so results are checked straight after it. Progress can't be seen from
 * outside during that click, so RunTest records it from the ProgressShown signal into Reports.
 */
#include "MainWindowFixture.h"

#include <QProgressBar>
#include <QRadioButton>
#include <QStatusBar>

namespace quillmere {
namespace {

// What the window showed at each progress report.
struct Shown {
  // `current` counts pages from 1. `barValue` is -1 when there was no progress bar at that moment.
  qint64 current;
  QString percentage;
  int barValue;
  bool stopVisible;
};

class RunTest : public testing::MainWindowTest {
 protected:
  // The signal is connected to the window that the base SetUp opened. A test that calls Open()
  // again gets a new window, whose reports would not be recorded.
  void SetUp() override {
    MainWindowTest::SetUp();
    QObject::connect(
        Window.get(), &TForm1::ProgressShown, Window.get(), [this](qint64 current, qint64) {
          // Looked up at each report because the bar exists during a run and is gone afterwards.
          auto* bar = Window->findChild<QProgressBar*>();
          Reports.push_back(
              {current, Percentage(), bar ? bar->value() : -1, Button("BitBtnStop")->isVisible()});
        });
  }

  // Each page is kPage with its one script, so the script total of a run equals the number of
  // pages cleaned.
  QStringList ThreePages() {
    return {WritePage(QStringLiteral("src/a.htm")), WritePage(QStringLiteral("src/b.htm")),
            WritePage(QStringLiteral("src/c.htm"))};
  }

  std::vector<Shown> Reports;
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
  const QString page = WritePage(QStringLiteral("src/mixed.htm"), kMixedPage);
  Window->AddSourceFiles({page});
  for (const Case& c : cases) {
    // An output folder for each option keeps a pass from reading the page that an earlier one
    // wrote.
    const QString out = Path(QStringLiteral("out%1").arg(c.option));
    Click(Find<QRadioButton>(
        QStringLiteral("RemoveMethodItem%1").arg(c.option).toLatin1().constData()));
    TypeDestination(out);
    // Reports pile up over the runs of a test, so they are emptied before the run whose count is
    // checked.
    Reports.clear();
    Click(Button("btnStart"));

    EXPECT_EQ(Window->StatusText(), QLatin1String(c.result)) << c.option;
    EXPECT_EQ(Reports.size(), 1u) << c.option;
    // Rebuilding the structure puts the page under its folder's name.
    const QByteArray cleaned = Read(out + QStringLiteral("/src/mixed.htm"));
    // An empty result contains no tags and would pass as cleaned in the checks below, so it has to
    // stop the test here.
    ASSERT_FALSE(cleaned.isEmpty()) << c.option;
    // Option 0 must remove both kinds of block, which is why its total is 2 while the page has one
    // plain script element.
    EXPECT_EQ(!cleaned.contains("<script") && !cleaned.contains("<noscript"), c.scriptsGone)
        << c.option;
    EXPECT_EQ(!cleaned.contains("<iframe"), c.framesGone) << c.option;
    EXPECT_EQ(!cleaned.contains("<!--"), c.commentsGone) << c.option;
    EXPECT_TRUE(cleaned.contains("<p>text</p>")) << c.option;
    // The source stays as it was.
    EXPECT_EQ(Read(page), QByteArray(kMixedPage));
  }
}

TEST_F(RunTest, ProgressFollowsThePagesAndClearsWhenTheRunEnds) {
  Window->AddSourceFiles(ThreePages());
  TypeDestination(Path(QStringLiteral("out")));
  Click(Button("btnStart"));
  ASSERT_EQ(Reports.size(), 3u);
  // The number is padded to ten characters with two decimals: 1 of 3 gives 33.33 behind five
  // spaces, 3 of 3 gives 100.00 behind four.
  const char* percentages[] = {"     33.33 %", "     66.67 %", "    100.00 %"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Reports[i].current, i + 1);
    EXPECT_EQ(Reports[i].percentage, QLatin1String(percentages[i]));
    EXPECT_EQ(Reports[i].barValue, i + 1);
    EXPECT_TRUE(Reports[i].stopVisible);
  }
  EXPECT_TRUE(Percentage().isEmpty());
  EXPECT_EQ(Window->findChild<QProgressBar*>(), nullptr);
  EXPECT_TRUE(Button("btnStart")->isVisible());
  EXPECT_FALSE(Button("BitBtnStop")->isVisible());
  EXPECT_FALSE(Window->IsBusy());
  EXPECT_FALSE(Window->IsRunActive());
}

// The box starts checked, so the click turns rebuilding off: src/a.htm lands as out/a.htm and no
// out/src is made.
TEST_F(RunTest, FileRunWithoutRebuildingWritesStraightIntoTheDestination) {
  Window->AddSourceFiles({WritePage(QStringLiteral("src/a.htm"))});
  Click(Button("ChkRebuildFolderStructure"));
  TypeDestination(Path(QStringLiteral("out")));
  Click(Button("btnStart"));
  EXPECT_FALSE(Read(Path(QStringLiteral("out/a.htm"))).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out/src"))));
}

// One window serves both passes, so the boxes keep their state. The rebuild box is clicked in each
// pass, off in the first and on in the second, and the mirrored path is expected both times.
TEST_F(RunTest, FolderRunSearchesSubfoldersOnlyWhenAskedAndMirrorsTheFullPath) {
  for (const bool subfolders : {false, true}) {
    const QString out = Path(subfolders ? QStringLiteral("deep") : QStringLiteral("flat"));
    WritePage(QStringLiteral("site/a.htm"));
    WritePage(QStringLiteral("site/sub/b.htm"));
    WritePage(QStringLiteral("site/sub/skip.txt"));
    ClickTab(1);
    SourceFolder()->setText(Path(QStringLiteral("site")));
    // A click toggles, so it is made just when the box differs from what this pass needs.
    if (Button("ChkIncludeSubfolders")->isChecked() != subfolders)
      Click(Button("ChkIncludeSubfolders"));
    // Folder runs mirror the whole source path, rebuild box or not.
    Click(Button("ChkRebuildFolderStructure"));
    TypeDestination(out);
    Reports.clear();
    Click(Button("btnStart"));

    // mid(1) drops the leading slash of the source path: a source of /t/site with output to
    // /t/deep gives /t/deep/t/site.
    const QString mirrored = out + QLatin1Char('/') + Path(QStringLiteral("site")).mid(1);
    EXPECT_FALSE(Read(mirrored + QStringLiteral("/a.htm")).isEmpty()) << subfolders;
    EXPECT_EQ(QFileInfo::exists(mirrored + QStringLiteral("/sub/b.htm")), subfolders);
    EXPECT_FALSE(QFileInfo::exists(mirrored + QStringLiteral("/sub/skip.txt")));
    EXPECT_EQ(Reports.size(), subfolders ? 2u : 1u);
    EXPECT_EQ(Window->StatusText(), subfolders ? QStringLiteral("Script removed: 2")
                                               : QStringLiteral("Script removed: 1"));
  }
}

TEST_F(RunTest, EqualFoldersAskBeforeOverwritingTheSources) {
  const QStringList pages = ThreePages();
  Window->AddSourceFiles(pages);
  // Only the letters' case differs, and "This folder:" is chosen.
  SourceFolder()->setText(QStringLiteral("/Web/Site"));
  TypeDestination(QStringLiteral("/web/site"));
  // Answering No ends the matter before any page is touched: no progress is reported and the total
  // stays 0.
  auto question = AnswerBox(QMessageBox::No);
  Click(Button("btnStart"));
  EXPECT_EQ(*question,
            QStringLiteral("Save to the original path which will overwrite the original file, "
                           "\ncontinue?"));
  EXPECT_TRUE(Reports.empty());
  EXPECT_EQ(Window->StatusText(), QStringLiteral("Script removed: 0"));

  // Both fields empty count as equal too; Yes cleans the pages in place.
  SourceFolder()->setText(QString());
  // SourceFolder and the destination are compared as texts even though the pages come from the
  // list and the destination isn't used when saving beside the source.
  TypeDestination(QString());
  Click(Button("RadioSaveToSameDir"));
  AnswerBox(QMessageBox::Yes);
  Click(Button("btnStart"));
  EXPECT_EQ(Reports.size(), 3u);
  EXPECT_EQ(Window->StatusText(), QStringLiteral("Script removed: 3"));
  EXPECT_FALSE(Read(pages[0]).contains("<script"));
}

// The reverse of the case before: "/a" differs from the empty destination, so no question comes up
// although the pages are overwritten in place. No answer is registered, as no box is expected.
TEST_F(RunTest, DifferentFieldsIntoTheSameFolderRunWithoutQuestion) {
  const QStringList pages = ThreePages();
  Window->AddSourceFiles(pages);
  Click(Button("RadioSaveToSameDir"));
  SourceFolder()->setText(QStringLiteral("/a"));
  Click(Button("btnStart"));
  EXPECT_EQ(Reports.size(), 3u);
  EXPECT_FALSE(Read(pages[2]).contains("<script"));
}

TEST_F(RunTest, MissingSourceFolderIsReportedAndNothingRuns) {
  ClickTab(1);
  Click(Button("RadioSaveToSameDir"));
  SourceFolder()->setText(Path(QStringLiteral("gone")));
  // Registered before the direct call below, which shows the error box and returns once it is
  // answered.
  auto error = AnswerBox(QMessageBox::Ok);
  // As start-up would; the Start button itself is disabled here.
  Window->btnStartClick();
  EXPECT_EQ(*error, QStringLiteral("The source path is not existed."));
  EXPECT_TRUE(Reports.empty());
  EXPECT_EQ(Window->StatusText(), QStringLiteral("Script removed: 0"));
}

TEST_F(RunTest, PagesThatCouldNotBeCleanedAreNamedAfterTheRun) {
  // The path is listed without a file behind it. The run must still clean a.htm, and the closing
  // box names the one that failed.
  const QString missing = Path(QStringLiteral("src/gone.htm"));
  Window->AddSourceFiles({WritePage(QStringLiteral("src/a.htm")), missing});
  TypeDestination(Path(QStringLiteral("out")));
  auto error = AnswerBox(QMessageBox::Ok);
  Click(Button("btnStart"));
  EXPECT_TRUE(error->startsWith(QStringLiteral("1 pages could not be cleaned:\n")))
      << error->toStdString();
  EXPECT_TRUE(error->contains(missing)) << error->toStdString();
  // The total counts the page that was cleaned; the missing one adds nothing.
  EXPECT_EQ(Window->StatusText(), QStringLiteral("Script removed: 1"));
}

// A destination that maps a page onto itself writes over it only when the
// overwrite question was asked and answered Yes.
TEST_F(RunTest, PageIsWrittenOverItselfOnlyAfterTheOverwriteQuestion) {
  const QString page = WritePage(QStringLiteral("src/a.htm"));
  Window->AddSourceFiles({page});
  // With the folder structure rebuilt, the folder above holds src/a.htm.
  TypeDestination(Tree.path());
  // A source field unlike the destination keeps the question from being asked. With the tree at
  // /t, the page /t/src/a.htm maps to /t plus src/a.htm, which is itself, so it is refused and
  // keeps its script.
  SourceFolder()->setText(Path(QStringLiteral("elsewhere")));
  auto error = AnswerBox(QMessageBox::Ok);
  Click(Button("btnStart"));
  EXPECT_TRUE(error->startsWith(QStringLiteral("1 pages could not be cleaned:\n")))
      << error->toStdString();
  EXPECT_TRUE(error->contains(QStringLiteral("the output is the page itself")))
      << error->toStdString();
  EXPECT_TRUE(Read(page).contains("<script"));

  // Now both fields hold the same folder, so the question comes up, and the Yes allows the very
  // write that was refused above.
  SourceFolder()->setText(Tree.path());
  auto question = AnswerBox(QMessageBox::Yes);
  Click(Button("btnStart"));
  EXPECT_TRUE(question->startsWith(QStringLiteral("Save to the original path")))
      << question->toStdString();
  EXPECT_FALSE(Read(page).contains("<script"));
}

}  // namespace
}  // namespace quillmere
