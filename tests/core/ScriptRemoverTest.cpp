/*
 * Runs the remover over small temporary trees and checks the files, totals and callbacks that
 * result. A test writes its pages, gives the engine the address of a path list, chooses where
 * output goes and calls Run, with false for a list run and true for a folder run. The engine gets
 * only a pointer, so the list is declared before it and outlives it. Recorder gathers what the
 * callbacks deliver and can ask for a stop or skip. Several tests repeat the run with one and four
 * jobs, because the outcome must not depend on how the work is shared out.
 */
#include "core/ScriptRemover.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TempTree.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;
using testutil::TempTree;

// One script and one comment, each alone on its line, so a cleaned copy adds exactly one to each
// total and both lines go together with their breaks.
const std::string kDirty = "<p>a</p>\n<script>x()</script>\n<!-- c -->\n";
// The LF after the paragraph comes out as CR LF, so comparing with this also proves that line
// breaks were converted.
const std::string kClean = "<p>a</p>\r\n";  // with mode 0
// Has nothing to remove, so its line break tells whether the page was written out again: LF means
// untouched, CR LF means rewritten.
const std::string kPlain = "<p>plain</p>\n";

// Keeps a copy of each report in arrival order. The callbacks capture this object's address, so it
// must stay in place and alive until Run returns.
struct Recorder {
  std::vector<ProgressReport> reports;
  std::vector<FailureReport> failures;
  // Both limits are compared with the number of reports so far, which is at least 1 inside the
  // callback, so -1 never matches.
  int stopAfter = -1;
  int skipAfter = -1;

  void Attach(TlmScriptRemover& engine) {
    engine.SetOnProgress([this](const ProgressReport& r, bool& skip, bool& stop) {
      reports.push_back(r);
      // The report is stored before the test, so a limit of 1 fires during the first report.
      if (static_cast<int>(reports.size()) == stopAfter) stop = true;
      if (static_cast<int>(reports.size()) == skipAfter) skip = true;
    });
    engine.SetOnFailure([this](const FailureReport& f) { failures.push_back(f); });
  }
};

// The middle entry does not exist. It still uses up position 2 and yields a failure instead of a
// report, so Current goes 1, 3 while Processed goes 1, 2.
TEST(Run, ReportsPositionsAndRunningTotals) {
  TempTree t;
  const std::vector<std::string> list = {t.Write("a.htm", kDirty), t.Path("gone.htm"),
                                         t.Write("c.htm", kDirty)};
  TlmScriptRemover engine;
  Recorder rec;
  rec.Attach(engine);
  engine.SetFileList(&list);
  engine.SetTargetPath(t.Path("out"));
  // Mode 2 puts pages straight into the target folder, hence out/c.htm below.
  engine.SetStructureMode(2);
  engine.Run(false);

  ASSERT_EQ(rec.reports.size(), 2u);
  EXPECT_EQ(rec.reports[0].Current, 1);
  EXPECT_EQ(rec.reports[1].Current, 3);
  EXPECT_EQ(rec.reports[0].Processed, 1);
  EXPECT_EQ(rec.reports[1].Processed, 2);
  // Remaining includes the entry being reported: 3 - 1 + 1 = 3 for the first and 3 - 3 + 1 = 1 for
  // the last.
  EXPECT_EQ(rec.reports[0].Remaining, 3);
  EXPECT_EQ(rec.reports[1].Remaining, 1);
  EXPECT_EQ(rec.reports[0].ScriptCount, 1);
  EXPECT_EQ(rec.reports[1].ScriptCount, 2);  // totals include the first page
  EXPECT_EQ(rec.reports[1].CommentCount, 2);
  EXPECT_EQ(rec.reports[1].FileName, list[2]);
  EXPECT_EQ(rec.reports[1].page.scripts, 1);
  ASSERT_EQ(rec.failures.size(), 1u);
  EXPECT_EQ(rec.failures[0].kind, FailureReport::Kind::Missing);
  EXPECT_EQ(TempTree::Read(t.Path("out/c.htm")), kClean);
}

// When saving over the source, a page with nothing to remove must be left alone, even its LF
// breaks.
TEST(Run, InPlaceRewritesOnlyChangedPages) {
  TempTree t;
  const std::vector<std::string> list = {t.Write("a.htm", kDirty), t.Write("b.htm", kPlain)};
  struct stat before;
  ASSERT_EQ(::stat(list[1].c_str(), &before), 0);
  TlmScriptRemover engine;
  engine.SetFileList(&list);
  engine.SetSaveToSameDir(true);
  engine.Run(false);
  EXPECT_EQ(TempTree::Read(list[0]), kClean);
  // An earlier removal in the run does not make an unchanged page rewritten.
  EXPECT_EQ(TempTree::Read(list[1]), kPlain);
  struct stat after;
  ASSERT_EQ(::stat(list[1].c_str(), &after), 0);
  // The same inode number shows that the file was not replaced by a new one, which equal contents
  // alone would not prove.
  EXPECT_EQ(before.st_ino, after.st_ino);
}

// With a separate target, a page without blocks must still be written, or the output tree would
// have gaps. It also gets CR LF breaks there, unlike an unchanged page saved in place.
TEST(Run, DestinationGetsEveryPageEvenUnchanged) {
  TempTree t;
  const std::vector<std::string> list = {t.Write("src/b.htm", kPlain),
                                         t.Write("src/a.htm", kDirty)};
  TlmScriptRemover engine;
  engine.SetFileList(&list);
  engine.SetTargetPath(t.Path("out"));
  // In a list run, mode 1 keeps the name of the folder holding the page, so src/b.htm lands in
  // out/src/b.htm.
  engine.SetStructureMode(1);
  engine.Run(false);
  EXPECT_EQ(TempTree::Read(t.Path("out/src/b.htm")), "<p>plain</p>\r\n");
  EXPECT_EQ(TempTree::Read(t.Path("out/src/a.htm")), kClean);
}

// Fixes the exact point where a stop takes effect: after the second entry's folder is made, but
// before its page is written. The third entry leaves no trace.
TEST(Run, StopEndsRunButNextFolderIsMade) {
  TempTree t;
  const std::vector<std::string> list = {t.Write("a/1.htm", kDirty), t.Write("b/2.htm", kDirty),
                                         t.Write("c/3.htm", kDirty)};
  TlmScriptRemover engine;
  Recorder rec;
  rec.stopAfter = 1;
  rec.Attach(engine);
  engine.SetFileList(&list);
  engine.SetTargetPath(t.Path("out"));
  engine.SetStructureMode(1);
  engine.Run(false);
  EXPECT_EQ(rec.reports.size(), 1u);
  EXPECT_TRUE(fs::is_directory(t.Path("out/b")));
  EXPECT_FALSE(fs::exists(t.Path("out/b/2.htm")));
  EXPECT_FALSE(fs::exists(t.Path("out/c")));
}

// Unlike a stop, a skip lets the run go through the remaining entries for their folders, without
// cleaning, counting or reporting them.
TEST(Run, SkipPassesOverRestButMakesFolders) {
  TempTree t;
  const std::vector<std::string> list = {t.Write("a/1.htm", kDirty), t.Write("b/2.htm", kDirty),
                                         t.Write("c/3.htm", kDirty)};
  for (unsigned jobs : {1u, 4u}) {
    TlmScriptRemover engine;
    Recorder rec;
    rec.skipAfter = 1;
    rec.Attach(engine);
    engine.SetFileList(&list);
    // Each job count gets its own target, so folders made by the first round cannot satisfy the
    // checks of the second.
    const std::string out = t.Path("out" + std::to_string(jobs));
    engine.SetTargetPath(out);
    engine.SetStructureMode(1);
    engine.SetJobs(jobs);
    engine.Run(false);
    EXPECT_EQ(rec.reports.size(), 1u) << jobs;
    EXPECT_TRUE(fs::is_directory(out + "/c")) << jobs;
    // Must stay 1 with four jobs too: pages a worker may have cleaned ahead of the skip must not
    // reach the totals.
    EXPECT_EQ(engine.GetScriptCount(), 1) << jobs;
  }
}

// No progress or failure handler is set, so the run must work without them and still keep its
// totals.
TEST(Run, WithoutCallbackCleansAll) {
  TempTree t;
  const std::vector<std::string> list = {t.Write("a.htm", kDirty), t.Write("b.htm", kDirty)};
  TlmScriptRemover engine;
  engine.SetFileList(&list);
  engine.SetSaveToSameDir(true);
  engine.Run(false);
  EXPECT_EQ(TempTree::Read(list[0]), kClean);
  EXPECT_EQ(TempTree::Read(list[1]), kClean);
  EXPECT_EQ(engine.GetScriptCount(), 2);
  EXPECT_EQ(engine.GetCommentCount(), 2);
}

// CheckSettings returns a non-empty answer for the blank target, and Run throws for the same
// settings. Two spaces count as blank.
TEST(Run, BlankTargetIsRefusedBeforeAnything) {
  TempTree t;
  const std::vector<std::string> list = {t.Write("a.htm", kDirty)};
  for (std::uint8_t mode : {0, 1, 2}) {
    TlmScriptRemover engine;
    engine.SetFileList(&list);
    engine.SetTargetPath("  ");
    engine.SetStructureMode(mode);
    EXPECT_FALSE(engine.CheckSettings(false).empty());
    EXPECT_THROW(engine.Run(false), std::invalid_argument);
  }
  // The page must still be dirty after three refused runs; the last run below then cleans this
  // same file.
  EXPECT_EQ(TempTree::Read(list[0]), kDirty);
  // A list run with a structure above 2 writes beside its sources: no target needed.
  TlmScriptRemover engine;
  engine.SetFileList(&list);
  engine.SetStructureMode(3);
  EXPECT_NO_THROW(engine.Run(false));
  EXPECT_EQ(TempTree::Read(list[0]), kClean);
}

// In a folder run the source path is the root. The entry under other/ lies outside it and is
// dropped silently, with neither a report nor a failure.
TEST(Run, FolderRunPassesOverFilesOutsideRoot) {
  TempTree t;
  const std::vector<std::string> list = {t.Write("site/a/x.htm", kDirty),
                                         t.Write("other/y.htm", kDirty)};
  TlmScriptRemover engine;
  Recorder rec;
  rec.Attach(engine);
  engine.SetFileList(&list);
  engine.SetSourcePath(t.Path("site"));
  engine.SetTargetPath(t.Path("out"));
  engine.SetStructureMode(1);
  engine.Run(true);
  ASSERT_EQ(rec.reports.size(), 1u);
  EXPECT_TRUE(rec.failures.empty());
  // Mode 1 in a folder run keeps the root's own name and the path below it: site/a/x.htm goes to
  // out/site/a/x.htm.
  EXPECT_EQ(TempTree::Read(t.Path("out/site/a/x.htm")), kClean);
}

// A read-only page can still be replaced, and the result has the permissions of a newly created
// file, not the old 0444.
TEST(Run, ReadOnlyOutputIsReplacedWithDefaultPermissions) {
  TempTree t;
  const std::string page = t.Write("a.htm", kDirty);
  ASSERT_EQ(::chmod(page.c_str(), 0444), 0);
  const std::vector<std::string> list = {page};
  TlmScriptRemover engine;
  engine.SetFileList(&list);
  engine.SetSaveToSameDir(true);
  engine.Run(false);
  EXPECT_EQ(TempTree::Read(page), kClean);
  struct stat st;
  ASSERT_EQ(::stat(page.c_str(), &st), 0);
  // The mask can only be read by setting it, so it is set to 0 here and put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // With a mask of 022, for example, 0666 & ~022 gives 0644. The 0777 drops the file type bits
  // from st_mode.
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

// Opening a FIFO for reading normally waits for a writer, and none exists here, so the engine has
// to find out the entry's type before it opens it.
TEST(Run, NonRegularEntriesArePassedOverWithReason) {
  TempTree t;
  const std::string fifo = t.Path("pipe.htm");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_directories(t.Path("dir.htm"));
  const std::vector<std::string> list = {fifo, t.Path("dir.htm"), t.Write("a.htm", kDirty)};
  TlmScriptRemover engine;
  Recorder rec;
  rec.Attach(engine);
  engine.SetFileList(&list);
  engine.SetTargetPath(t.Path("out"));
  engine.SetStructureMode(2);
  engine.Run(false);  // must not block on the FIFO
  ASSERT_EQ(rec.reports.size(), 1u);
  EXPECT_EQ(rec.reports[0].Current, 3);
  ASSERT_EQ(rec.failures.size(), 2u);
  EXPECT_EQ(rec.failures[0].kind, FailureReport::Kind::NotRegular);
  EXPECT_EQ(rec.failures[1].kind, FailureReport::Kind::NotRegular);
}

// Provokes two different failures with the same source page. In each case the page is still
// reported, and the source must stay as it was.
TEST(Run, FolderAndWriteFailuresReachTheCaller) {
  TempTree t;
  // Mode 1 needs a folder at out/blocked, and this file of that name prevents it.
  t.Write("out/blocked", "a file where a folder should be");
  fs::create_directories(t.Path("out2/a.htm"));  // a folder where the page should go
  const std::vector<std::string> list = {t.Write("blocked/a.htm", kDirty)};
  {
    TlmScriptRemover engine;
    Recorder rec;
    rec.Attach(engine);
    engine.SetFileList(&list);
    engine.SetTargetPath(t.Path("out"));
    engine.SetStructureMode(1);
    engine.Run(false);
    ASSERT_EQ(rec.failures.size(), 1u);
    EXPECT_EQ(rec.failures[0].kind, FailureReport::Kind::Folder);
    ASSERT_EQ(rec.reports.size(), 1u);  // still counted and reported, as failed
    EXPECT_TRUE(rec.reports[0].failed);
  }
  {
    TlmScriptRemover engine;
    Recorder rec;
    rec.Attach(engine);
    engine.SetFileList(&list);
    engine.SetTargetPath(t.Path("out2"));
    engine.SetStructureMode(2);
    engine.Run(false);
    ASSERT_EQ(rec.failures.size(), 1u);
    EXPECT_EQ(rec.failures[0].kind, FailureReport::Kind::Write);
    EXPECT_FALSE(rec.reports.at(0).written);
  }
  EXPECT_EQ(TempTree::Read(list[0]), kDirty);
}

// Output must go through the link to the real page. Replacing the link itself would leave a
// regular file at link.htm and the real page dirty.
TEST(Run, InPlaceFollowsSymbolicLinks) {
  TempTree t;
  const std::string real = t.Write("real/a.htm", kDirty);
  const std::string link = t.Path("link.htm");
  fs::create_symlink(real, link);
  const std::vector<std::string> list = {link};
  TlmScriptRemover engine;
  engine.SetFileList(&list);
  engine.SetSaveToSameDir(true);
  engine.Run(false);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(TempTree::Read(real), kClean);
}

// The page is still read and counted, so the totals tell what a real run would remove, but not
// even the target folder appears.
TEST(Run, DryRunWritesAndCreatesNothing) {
  TempTree t;
  const std::vector<std::string> list = {t.Write("a.htm", kDirty)};
  TlmScriptRemover engine;
  engine.SetFileList(&list);
  engine.SetTargetPath(t.Path("out"));
  engine.SetDryRun(true);
  engine.Run(false);
  EXPECT_EQ(engine.GetScriptCount(), 1);
  EXPECT_FALSE(fs::exists(t.Path("out")));
}

// Compares a run on one job with a run on four, report by report. The order of reports and
// failures must follow the list, not the order in which workers finish.
TEST(Run, ParallelJobsGiveTheSameReportsAndFiles) {
  TempTree t;
  std::vector<std::string> list;
  for (int i = 0; i < 60; ++i) {
    std::string page;
    // Gives pages from 0 to 6 rounds of blocks, so the work per page differs and workers finish
    // out of step.
    for (int k = 0; k < i % 7; ++k) page += "<script>s</script><!--c-->\n<iframe x></iframe>";
    page += "body " + std::to_string(i) + "\n";
    list.push_back(
        t.Write("src/d" + std::to_string(i % 5) + "/p" + std::to_string(i) + ".htm", page));
    // Adds five missing entries, at i = 0, 13, 26, 39 and 52, so that failures fall between good
    // pages.
    if (i % 13 == 0) list.push_back(t.Path("missing" + std::to_string(i) + ".htm"));
  }
  auto run = [&](unsigned jobs) {
    TlmScriptRemover engine;
    Recorder rec;
    rec.Attach(engine);
    engine.SetFileList(&list);
    engine.SetTargetPath(t.Path("out" + std::to_string(jobs)));
    engine.SetStructureMode(0);
    engine.SetJobs(jobs);
    engine.Run(false);
    return rec;
  };
  const Recorder one = run(1);
  const Recorder four = run(4);
  ASSERT_EQ(one.reports.size(), four.reports.size());
  for (std::size_t i = 0; i < one.reports.size(); ++i) {
    EXPECT_EQ(one.reports[i].Current, four.reports[i].Current);
    EXPECT_EQ(one.reports[i].ScriptCount, four.reports[i].ScriptCount);
    EXPECT_EQ(one.reports[i].IFrameCount, four.reports[i].IFrameCount);
    EXPECT_EQ(one.reports[i].CommentCount, four.reports[i].CommentCount);
    // Cuts off the target folder; out1 and out4 have equal length, and the rest of the path must
    // be the same in both.
    const std::string rel = one.reports[i].OutputName.substr(t.Path("out1").size());
    EXPECT_EQ(TempTree::Read(one.reports[i].OutputName), TempTree::Read(t.Path("out4") + rel));
  }
  ASSERT_EQ(one.failures.size(), four.failures.size());
  for (std::size_t i = 0; i < one.failures.size(); ++i) {
    EXPECT_EQ(one.failures[i].path, four.failures[i].path);
  }
}

TEST(Run, LeavesNoTemporaryFiles) {
  TempTree t;
  const std::vector<std::string> list = {t.Write("a.htm", kDirty), t.Write("b.htm", kDirty)};
  TlmScriptRemover engine;
  engine.SetFileList(&list);
  engine.SetSaveToSameDir(true);
  engine.Run(false);
  int entries = 0;
  for (const auto& e : fs::directory_iterator(t.Path())) {
    // Searching backwards from position 0 can only match at the start of the name, so this is a
    // prefix test.
    EXPECT_EQ(e.path().filename().string().rfind(".quillmere-", 0), std::string::npos);
    ++entries;
  }
  // Exactly the two pages remain, so a leftover under another name would be caught as well.
  EXPECT_EQ(entries, 2);
}

}  // namespace
}  // namespace quillmere

namespace quillmere {
namespace {

// The same page twice, and a link to it: later entries see the earlier
// entry's result with any number of jobs.
TEST(Run, SharedFilesAreCleanedInListOrderWithManyJobs) {
  for (unsigned jobs : {1u, 4u}) {
    // A new tree for each job count, since the first round leaves its pages clean.
    TempTree t;
    const std::string page = t.Write("a.htm", kDirty);
    fs::create_symlink(page, t.Path("link.htm"));
    std::vector<std::string> list = {page, page, t.Path("link.htm")};
    for (int i = 0; i < 8; ++i) list.push_back(t.Write("p" + std::to_string(i) + ".htm", kDirty));
    TlmScriptRemover engine;
    engine.SetFileList(&list);
    engine.SetSaveToSameDir(true);
    engine.SetJobs(jobs);
    engine.Run(false);
    // The shared page gives up its script once, and its two later entries find none: 1 + 0 + 0 + 8
    // = 9. Entries reading it at the same time could count it more than once.
    EXPECT_EQ(engine.GetScriptCount(), 9) << jobs;
    EXPECT_EQ(TempTree::Read(page), kClean) << jobs;
  }
}

}  // namespace
}  // namespace quillmere

namespace quillmere {
namespace {

// An output that already exists as a link to a later entry's source: with any
// number of jobs, the later entry reads what the earlier one wrote through
// the link. The first page is large, so a later entry started at once would
// read the source before it was written.
TEST(Run, OutputLinkedToALaterSourceIsWrittenFirst) {
  std::string large;
  for (int i = 0; i < 20000; ++i) large += "<p>" + std::to_string(i) + "</p><!-- c -->\n";
  std::vector<std::int64_t> totals;
  for (unsigned jobs : {1u, 4u}) {
    TempTree t;
    std::vector<std::string> list = {t.Write("src/a.htm", large), t.Write("src/b.htm", kDirty)};
    for (int i = 0; i < 6; ++i)
      list.push_back(t.Write("src/p" + std::to_string(i) + ".htm", kDirty));
    fs::create_directories(t.Path("out"));
    // Mode 2 writes src/a.htm to out/a.htm, which leads through this link into src/b.htm, the
    // source of the second entry.
    fs::create_symlink(t.Path("src/b.htm"), t.Path("out/a.htm"));
    TlmScriptRemover engine;
    engine.SetFileList(&list);
    engine.SetTargetPath(t.Path("out"));
    engine.SetStructureMode(2);
    engine.SetJobs(jobs);
    engine.Run(false);
    EXPECT_TRUE(fs::is_symlink(t.Path("out/a.htm"))) << jobs;
    const std::string cleanedLarge = TempTree::Read(t.Path("src/b.htm"));
    EXPECT_EQ(cleanedLarge.find("<!--"), std::string::npos) << jobs;
    EXPECT_EQ(TempTree::Read(t.Path("out/b.htm")), cleanedLarge) << jobs;
    // In list order the comments come to 20000 + 0 + 6 = 20006. Reading src/b.htm too early would
    // find its original comment and give 20007.
    totals.push_back(engine.GetCommentCount());
  }
  EXPECT_EQ(totals[0], totals[1]);
}

}  // namespace
}  // namespace quillmere
