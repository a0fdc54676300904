// What a batch run cleans, writes and reports: positions and totals, Stop and
// Skip, failures, and the same results with several jobs.
#include "core/batch/BatchRun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "RecordingSink.h"
#include "core/batch/AtomicFile.h"
#include "core/batch/RunOptionsError.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

// Runs BatchRun over small page trees and compares its reports, failures, summary and files with
// expected values. Positions count the entries of the list from 1, including those that fail, so
// the reports can skip numbers. The running totals in soFar follow list order, and a run with four
// jobs is held against a run with one. Stop and Skip come from the sink; the plain RunSink asks
// for neither.
const std::string kDirty = "<p>a</p>\n<script>x()</script>\n<!-- c -->\n";
const std::string kClean = "<p>a</p>\r\n";  // everything removed
// Holds nothing to remove, but ends in LF: a run in place leaves it as it is, while a run into a
// folder writes it with CR LF.
const std::string kPlain = "<p>plain</p>\n";

RunOptions into(const std::string& folder, FolderLayout layout, unsigned jobs = 1) {
  RunOptions options;
  options.destination = Destination::Folder;
  options.destinationFolder = folder;
  options.layout = layout;
  options.jobs = jobs;
  return options;
}

RunOptions inPlace(unsigned jobs = 1) {
  RunOptions options;
  options.destination = Destination::InPlace;
  options.jobs = jobs;
  return options;
}

// The summary is dropped; a test that needs it calls run itself. Options that cannot run throw
// InvalidRunOptions from the constructor, before the sink is touched.
RecordingSink runPages(const RunOptions& options, const std::vector<std::string>& pages) {
  RecordingSink sink;
  BatchRun(options).run(pages, sink);
  return sink;
}

TEST(BatchRun, ReportsPositionsAndRunningTotals) {
  TempTree t;
  // The second entry is never created. It uses up position 2 and gives a failure but no report, so
  // the two reports have positions 1 and 3 of 3.
  const std::vector<std::string> list = {writeFile(t, "a.htm", kDirty), t.path("gone.htm"),
                                         writeFile(t, "c.htm", kDirty)};
  RecordingSink rec;
  const RunSummary summary = BatchRun(into(t.path("out"), FolderLayout::Flat)).run(list, rec);

  ASSERT_EQ(rec.reports.size(), 2u);
  EXPECT_EQ(rec.reports[0].position, 1u);
  EXPECT_EQ(rec.reports[1].position, 3u);
  EXPECT_EQ(rec.reports[1].listSize, 3u);
  EXPECT_EQ(rec.reports[0].soFar.pagesCounted(), 1u);
  EXPECT_EQ(rec.reports[1].soFar.pagesCounted(), 2u);
  EXPECT_EQ(rec.reports[0].soFar.removed.scripts, 1);
  EXPECT_EQ(rec.reports[1].soFar.removed.scripts, 2);  // totals include the first page
  EXPECT_EQ(rec.reports[1].soFar.removed.comments, 2);
  EXPECT_EQ(rec.reports[1].page, list[2]);
  EXPECT_EQ(rec.reports[1].removed.scripts, 1);
  EXPECT_EQ(rec.reports[1].outcome, PageOutcome::Written);
  ASSERT_EQ(rec.failures.size(), 1u);
  EXPECT_EQ(rec.failures[0].kind, FailureKind::Missing);
  EXPECT_EQ(rec.failures[0].describe(), list[1] + ": passed over: no such file");
  EXPECT_EQ(t.read("out/c.htm"), kClean);
  EXPECT_EQ(summary.removed, (BlockCounts{2, 0, 2}));
  EXPECT_EQ(summary.pagesCounted(), 2u);
  EXPECT_EQ(summary.failed, 1u) << "a page named that is not there failed";
  EXPECT_FALSE(summary.stopped);
}

TEST(BatchRun, InPlaceRewritesOnlyChangedPages) {
  TempTree t;
  const std::vector<std::string> list = {writeFile(t, "a.htm", kDirty),
                                         writeFile(t, "b.htm", kPlain)};
  struct stat before;
  ASSERT_EQ(::stat(list[1].c_str(), &before), 0);
  const RecordingSink rec = runPages(inPlace(), list);
  EXPECT_EQ(t.read("a.htm"), kClean);
  // An earlier removal in the run does not make an unchanged page rewritten.
  EXPECT_EQ(t.read("b.htm"), kPlain);
  struct stat after;
  ASSERT_EQ(::stat(list[1].c_str(), &after), 0);
  // An equal inode shows that the file was not swapped for a new one with the same bytes, which
  // comparing contents could not tell.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(rec.pages(PageOutcome::Unchanged), std::vector<std::string>{list[1]});
}

TEST(BatchRun, DestinationGetsEveryPageEvenUnchanged) {
  TempTree t;
  // The unchanged page comes first; in a folder run it is still written, with its LF made CR LF.
  const std::vector<std::string> list = {writeFile(t, "src/b.htm", kPlain),
                                         writeFile(t, "src/a.htm", kDirty)};
  runPages(into(t.path("out"), FolderLayout::ParentFolder), list);
  EXPECT_EQ(t.read("out/src/b.htm"), "<p>plain</p>\r\n");
  EXPECT_EQ(t.read("out/src/a.htm"), kClean);
}

TEST(BatchRun, StopEndsRunButNextFolderIsMade) {
  TempTree t;
  const std::vector<std::string> list = {writeFile(t, "a/1.htm", kDirty),
                                         writeFile(t, "b/2.htm", kDirty),
                                         writeFile(t, "c/3.htm", kDirty)};
  RecordingSink rec;
  rec.stopAfter = 1;
  const RunSummary summary =
      BatchRun(into(t.path("out"), FolderLayout::ParentFolder)).run(list, rec);
  EXPECT_EQ(rec.reports.size(), 1u);
  EXPECT_TRUE(summary.stopped);
  // The folder of the next page exists although Stop came before that page was written; the folder
  // after it was not reached.
  EXPECT_TRUE(fs::is_directory(t.path("out/b")));
  EXPECT_FALSE(t.exists("out/b/2.htm"));
  EXPECT_FALSE(t.exists("out/c"));
}

TEST(BatchRun, SkipPassesOverRestButMakesFolders) {
  TempTree t;
  const std::vector<std::string> list = {writeFile(t, "a/1.htm", kDirty),
                                         writeFile(t, "b/2.htm", kDirty),
                                         writeFile(t, "c/3.htm", kDirty)};
  for (unsigned jobs : {1u, 4u}) {
    const std::string out = t.path("out" + std::to_string(jobs));
    RecordingSink rec;
    rec.skipAfter = 1;
    const RunSummary summary = BatchRun(into(out, FolderLayout::ParentFolder, jobs)).run(list, rec);
    // With several jobs a page may be under way when Skip comes; it is then
    // finished and reported like any other.
    ASSERT_GE(rec.reports.size(), 1u) << jobs;
    // Holds however many pages got through, since each reported page loses one script.
    EXPECT_EQ(summary.removed.scripts, static_cast<std::int64_t>(rec.reports.size())) << jobs;
    EXPECT_TRUE(fs::is_directory(out + "/c")) << jobs;
    // With one job no other page is under way when Skip comes, so the third page must not be
    // written; with four it may be.
    if (jobs == 1) {
      EXPECT_FALSE(fs::exists(out + "/c/3.htm"));
    }
  }
}

TEST(BatchRun, SinkThatOnlyListensCleansAll) {
  TempTree t;
  const std::vector<std::string> list = {writeFile(t, "a.htm", kDirty),
                                         writeFile(t, "b.htm", kDirty)};
  // The base class itself, without overrides, neither stops nor skips the run.
  RunSink quiet;
  const RunSummary summary = BatchRun(inPlace()).run(list, quiet);
  EXPECT_EQ(t.read("a.htm"), kClean);
  EXPECT_EQ(t.read("b.htm"), kClean);
  EXPECT_EQ(summary.removed, (BlockCounts{2, 0, 2}));
}

TEST(BatchRun, OptionsThatCannotRunAreRefusedBeforeAnything) {
  TempTree t;
  const std::string page = writeFile(t, "a.htm", kDirty);
  const struct {
    const char* name;
    RunOptions options;
    std::optional<OptionsProblem> problem;
  } cases[] = {
      {"a blank destination folder", into("  \t", FolderLayout::Flat),
       OptionsProblem::BlankDestinationFolder},
      {"an empty destination folder", into("", FolderLayout::FullPath),
       OptionsProblem::BlankDestinationFolder},
      {"the source tree without a source root", into(t.path("out"), FolderLayout::SourceTree),
       OptionsProblem::SourceTreeWithoutRoot},
      {"in place needs no folder", inPlace(), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(checkOptions(c.options), c.problem);
    // Accepted options go no further: running them would clean a.htm, which has to be dirty at the
    // end.
    if (!c.problem) continue;
    try {
      // checkOptions and the constructor have to agree: the constructor throws the same problem,
      // and the line after it is reached only when it did not throw.
      BatchRun run(c.options);
      ADD_FAILURE() << "accepted";
    } catch (const InvalidRunOptions& e) {
      EXPECT_EQ(e.problem(), *c.problem);
    }
  }
  EXPECT_EQ(t.read("a.htm"), kDirty);
  EXPECT_FALSE(t.exists("out"));
}

TEST(BatchRun, FolderRunPassesOverFilesOutsideRoot) {
  TempTree t;
  const std::vector<std::string> list = {writeFile(t, "site/a/x.htm", kDirty),
                                         writeFile(t, "other/y.htm", kDirty)};
  RunOptions options = into(t.path("out"), FolderLayout::SourceTree);
  options.sourceRoot = t.path("site");
  const RecordingSink rec = runPages(options, list);
  // y.htm lies outside the source root and is passed over silently: no report and, below, no
  // failure.
  ASSERT_EQ(rec.reports.size(), 1u);
  EXPECT_TRUE(rec.failures.empty());
  EXPECT_EQ(t.read("out/site/a/x.htm"), kClean);
  EXPECT_EQ(t.read("other/y.htm"), kDirty);
}

TEST(BatchRun, NonRegularEntriesArePassedOverWithReason) {
  TempTree t;
  const std::string fifo = t.path("pipe.htm");
  // Opening a pipe for reading normally waits until a writer comes, and there is none, so a run
  // that opened it that way would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_directories(t.path("dir.htm"));
  const std::vector<std::string> list = {fifo, t.path("dir.htm"), writeFile(t, "a.htm", kDirty)};
  const RecordingSink rec = runPages(into(t.path("out"), FolderLayout::Flat), list);  // no blocking
  ASSERT_EQ(rec.reports.size(), 1u);
  EXPECT_EQ(rec.reports[0].position, 3u);
  ASSERT_EQ(rec.failures.size(), 2u);
  EXPECT_EQ(rec.failures[0].kind, FailureKind::NotRegular);
  EXPECT_EQ(rec.failures[0].describe(), fifo + ": passed over: not a regular file");
  EXPECT_EQ(rec.failures[1].describe(), t.path("dir.htm") + ": passed over: is a folder");
}

TEST(BatchRun, InPlaceFollowsSymbolicLinks) {
  TempTree t;
  const std::string real = writeFile(t, "real/a.htm", kDirty);
  const std::string link = t.path("link.htm");
  fs::create_symlink(real, link);
  runPages(inPlace(), {link});
  // The write goes to the target; replacing the link itself would leave real/a.htm dirty and
  // link.htm a plain file.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(t.read("real/a.htm"), kClean);
}

TEST(BatchRun, DryRunWritesAndCreatesNothing) {
  TempTree t;
  const std::vector<std::string> list = {writeFile(t, "a.htm", kDirty)};
  RunOptions options = into(t.path("out"), FolderLayout::FullPath);
  options.dryRun = true;
  RecordingSink rec;
  const RunSummary summary = BatchRun(options).run(list, rec);
  EXPECT_EQ(summary.removed.scripts, 1);
  // Counted takes the place of Written in a dry run, and the page still adds to the totals.
  EXPECT_EQ(rec.pages(PageOutcome::Counted), list);
  EXPECT_FALSE(t.exists("out"));
  EXPECT_EQ(t.read("a.htm"), kDirty);
}

TEST(BatchRun, ParallelJobsGiveTheSameReportsAndFiles) {
  TempTree t;
  std::vector<std::string> list;
  // Pages with 0 to 6 repeats spread over five folders. Missing entries follow pages 0, 13, 26, 39
  // and 52, which makes 65 entries, five of them failures.
  for (int i = 0; i < 60; ++i) {
    std::string page;
    for (int k = 0; k < i % 7; ++k) page += "<script>s</script><!--c-->\n<iframe x></iframe>";
    page += "body " + std::to_string(i) + "\n";
    list.push_back(
        writeFile(t, "src/d" + std::to_string(i % 5) + "/p" + std::to_string(i) + ".htm", page));
    if (i % 13 == 0) list.push_back(t.path("missing" + std::to_string(i) + ".htm"));
  }
  const RecordingSink one = runPages(into(t.path("out1"), FolderLayout::FullPath, 1), list);
  const RecordingSink four = runPages(into(t.path("out4"), FolderLayout::FullPath, 4), list);
  ASSERT_EQ(one.reports.size(), four.reports.size());
  for (std::size_t i = 0; i < one.reports.size(); ++i) {
    EXPECT_EQ(one.reports[i].position, four.reports[i].position);
    // Equal running totals at every index mean that four jobs still add up and report in list
    // order.
    EXPECT_EQ(one.reports[i].soFar.removed, four.reports[i].soFar.removed);
    // The output without its out1 prefix begins with a slash, so it can be joined to out4 as it
    // is.
    const std::string rel = one.reports[i].output.substr(t.path("out1").size());
    EXPECT_EQ(TempTree::readFile(one.reports[i].output), TempTree::readFile(t.path("out4") + rel));
  }
  ASSERT_EQ(one.failures.size(), four.failures.size());
  for (std::size_t i = 0; i < one.failures.size(); ++i) {
    EXPECT_EQ(one.failures[i].page, four.failures[i].page);
  }
}

// One job reads every page into the buffer the page before it left behind:
// a short page after a long one, a page that widens to CR LF after one that
// shrank, and each output holds only its own page.
TEST(BatchRun, EachPageIsCleanedAsIfItWereAlone) {
  std::vector<std::string> pages;
  // Line counts jump up and down, so bytes left from a longer page would show in a shorter one; 0
  // lines gives a page of just "end".
  for (const std::size_t lines : {20000u, 3u, 0u, 40000u, 39999u, 1u, 12000u}) {
    std::string page;
    for (std::size_t i = 0; i < lines; ++i) {
      page += i % 3 ? "<p>line " + std::to_string(i) + "</p>\n" : "<script>s()</script>\r";
    }
    pages.push_back(page + "end");
  }
  for (const LineBreakMode breaks : {LineBreakMode::CrLf, LineBreakMode::Keep}) {
    SCOPED_TRACE(breaks == LineBreakMode::CrLf ? "CR LF" : "kept breaks");
    TempTree t;
    std::vector<std::string> list;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      list.push_back(writeFile(t, "src/p" + std::to_string(i) + ".htm", pages[i]));
    }
    RunOptions options = into(t.path("out"), FolderLayout::Flat);
    options.remove.lineBreaks = breaks;
    const RecordingSink rec = runPages(options, list);
    ASSERT_TRUE(rec.failures.empty());
    for (std::size_t i = 0; i < pages.size(); ++i) {
      std::string alone = pages[i];
      // The yardstick: the same removal options applied to a fresh string, with no earlier page
      // behind it.
      cleanPage(alone, options.remove);
      // Comparing inside EXPECT_TRUE keeps a failure from printing whole pages of many thousand
      // lines.
      EXPECT_TRUE(t.read("out/p" + std::to_string(i) + ".htm") == alone) << "page " << i;
    }
  }
}

TEST(BatchRun, LeavesNoTemporaryFiles) {
  TempTree t;
  const std::vector<std::string> list = {writeFile(t, "a.htm", kDirty),
                                         writeFile(t, "b.htm", kDirty)};
  runPages(inPlace(), list);
  std::vector<std::string> names;
  // A stray file beside the pages would show as a third name.
  for (const auto& e : fs::directory_iterator(t.root())) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.htm", "b.htm"}));
}

// The same page twice, and a link to it, in place: later entries see the
// earlier entry's result with any number of jobs.
TEST(BatchRun, SharedFilesAreCleanedInListOrderWithManyJobs) {
  for (unsigned jobs : {1u, 4u}) {
    TempTree t;
    const std::string page = writeFile(t, "a.htm", kDirty);
    fs::create_symlink(page, t.path("link.htm"));
    // Three entries, one file: the first cleans it and the other two have to find it clean
    // already.
    std::vector<std::string> list = {page, page, t.path("link.htm")};
    for (int i = 0; i < 8; ++i)
      list.push_back(writeFile(t, "p" + std::to_string(i) + ".htm", kDirty));
    RecordingSink rec;
    const RunSummary summary = BatchRun(inPlace(jobs)).run(list, rec);
    // One script from a.htm and eight from p0.htm to p7.htm. Had the three entries read the file
    // at the same time, the total could reach 11.
    EXPECT_EQ(summary.removed.scripts, 9) << jobs;
    EXPECT_TRUE(rec.failures.empty()) << jobs;
    EXPECT_EQ(t.read("a.htm"), kClean) << jobs;
  }
}

}  // namespace
}  // namespace quillmere::test
