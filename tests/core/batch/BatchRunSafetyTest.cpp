// A batch run is safe with the user's files: nothing outside the destination
// changes, sources are written only with consent, two pages never share an
// output, the totals are those of what was written, and after Stop every page
// written is reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "RecordingSink.h"
#include "core/batch/BatchRun.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

// Lays out a small tree with links, blocked folders or colliding names, runs BatchRun over it and
// compares the disk with what the RecordingSink was told. BatchRun::plan names clashes before a
// run, and run then reports the same clash as a failure, so some tests ask both. A page whose
// output fails gets a PageReport with outcome Failed as well as a PageFailure, and the totals
// leave it out. Snapshots, page contents and sets of written pages show whether the reports agree
// with the files.
const std::string kDirty = "<p>a</p>\n<script>x()</script>\n<!-- c -->\n";
// What cleaning leaves of kDirty: the script and the comment go with their lines, and LF becomes
// CR LF.
const std::string kClean = "<p>a</p>\r\n";
const std::string kPrecious = "not a page\n";

// sourceRoot stays unset, so a caller asking for FolderLayout::SourceTree has to add it before
// making a BatchRun.
RunOptions into(const std::string& folder, FolderLayout layout) {
  RunOptions options;
  options.destination = Destination::Folder;
  options.destinationFolder = folder;
  options.layout = layout;
  return options;
}

// One arrangement of links and its expected end. With failure empty the test reads written; with
// failure set it reads failedPath and leaves written unused. setUp runs after the page exists.
struct LinkCase {
  const char* name;
  std::function<void(const TempTree&)> setUp;
  FolderLayout layout;
  std::string page;                    // relative to the tree
  std::optional<FailureKind> failure;  // nothing: written
  std::string failedPath;              // relative: what the failure names
  std::string written;                 // relative: where the cleaned page lands
};

TEST(BatchRunSafety, NoOutputGoesThroughALinkOutOfTheDestination) {
  const LinkCase cases[] = {
      {"an output name that is a link to a file outside",
       [](const TempTree& t) {
         t.write("precious.txt", kPrecious);
         fs::create_directories(t.path("dest"));
         fs::create_symlink("../precious.txt", t.path("dest/a.htm"));
       },
       FolderLayout::Flat, "a.htm", FailureKind::OutputIsLink, "dest/a.htm", ""},
      {"a dangling link at the output name",
       [](const TempTree& t) {
         fs::create_directories(t.path("dest"));
         fs::create_symlink("../made.htm", t.path("dest/a.htm"));
       },
       FolderLayout::Flat, "a.htm", FailureKind::OutputIsLink, "dest/a.htm", ""},
      {"an output name that is a link to a file inside",
       [](const TempTree& t) {
         t.write("dest/other.htm", kPrecious);
         fs::create_symlink("other.htm", t.path("dest/a.htm"));
       },
       FolderLayout::Flat, "a.htm", FailureKind::OutputIsLink, "dest/a.htm", ""},
      {"an output folder that is a link out of the destination",
       [](const TempTree& t) {
         fs::create_directories(t.path("elsewhere"));
         fs::create_directories(t.path("dest"));
         fs::create_directory_symlink("../elsewhere", t.path("dest/site"));
       },
       FolderLayout::ParentFolder, "site/a.htm", FailureKind::OutsideDestination, "dest/site", ""},
      {"a folder link that stays inside the destination is followed",
       [](const TempTree& t) {
         fs::create_directories(t.path("dest/inner"));
         fs::create_directory_symlink("inner", t.path("dest/site"));
       },
       FolderLayout::ParentFolder, "site/a.htm", std::nullopt, "", "dest/inner/a.htm"},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree t;
    const std::string page = writeFile(t, c.page, kDirty);
    c.setUp(t);
    // Taken after setUp, so any difference later is the run's doing, including a file made through
    // the dangling link or in elsewhere.
    const std::string before = t.snapshot();
    RecordingSink rec;
    const RunSummary summary = BatchRun(into(t.path("dest"), c.layout)).run({page}, rec);
    ASSERT_EQ(rec.reports.size(), 1u);
    if (!c.failure) {
      EXPECT_TRUE(rec.failures.empty());
      EXPECT_EQ(t.read(c.written), kClean);
      continue;
    }
    ASSERT_EQ(rec.failures.size(), 1u);
    EXPECT_EQ(rec.failures[0].kind, *c.failure);
    // The path is that of the link inside dest, not that of its target.
    EXPECT_EQ(rec.failures[0].path, t.path(c.failedPath));
    EXPECT_EQ(rec.reports[0].outcome, PageOutcome::Failed);
    EXPECT_EQ(summary.pagesCounted(), 0u);
    EXPECT_EQ(t.snapshot(), before) << "something changed";
  }
  // The message names the link, as the user sees it.
  TempTree t;
  const std::string page = writeFile(t, "a.htm", kDirty);
  fs::create_directories(t.path("dest"));
  fs::create_symlink("../precious.txt", t.path("dest/a.htm"));
  const RecordingSink rec = [&] {
    RecordingSink sink;
    BatchRun(into(t.path("dest"), FolderLayout::Flat)).run({page}, sink);
    return sink;
  }();
  ASSERT_EQ(rec.failures.size(), 1u);
  EXPECT_EQ(rec.failures[0].describe(),
            page + ": output is a symbolic link: " + t.path("dest/a.htm"));
}

// A destination that maps a page onto itself, whichever way.
TEST(BatchRunSafety, ThePageItselfIsOverwrittenOnlyWithConsent) {
  TempTree t;
  const std::string page = writeFile(t, "web/site/p.htm", kDirty);
  // alias/site/p.htm and web/site/p.htm are one file under two spellings, so comparing path text
  // alone would miss this clash.
  fs::create_directory_symlink("web", t.path("alias"));
  const auto folderRun = [&](const std::string& destination) {
    RunOptions options = into(destination, FolderLayout::SourceTree);
    // The SourceTree layout keeps the root's own name: root web/site and destination web put p.htm
    // at web/site/p.htm, the page itself.
    options.sourceRoot = t.path("web/site");
    return options;
  };
  const struct {
    const char* name;
    RunOptions options;
  } cases[] = {
      {"flat into the page's own folder", into(t.path("web/site"), FolderLayout::Flat)},
      {"parent folder into the folder above", into(t.path("web"), FolderLayout::ParentFolder)},
      {"the folder above reached through a link",
       into(t.path("alias"), FolderLayout::ParentFolder)},
      {"the source tree into the folder above the root", folderRun(t.path("web"))},
      {"full paths into the root folder", into("/", FolderLayout::FullPath)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BatchRun run(c.options);
    // The clash is known from the plan, before run is called. run still refuses the page on its
    // own, so a caller that never asks for the plan does not overwrite it.
    const std::vector<PageFailure> clashes = run.plan({page}).clashes();
    ASSERT_EQ(clashes.size(), 1u);
    EXPECT_EQ(clashes[0].kind, FailureKind::OwnSource);
    EXPECT_EQ(clashes[0].page, page);

    RecordingSink rec;
    const RunSummary summary = run.run({page}, rec);
    ASSERT_EQ(rec.failures.size(), 1u);
    EXPECT_EQ(rec.failures[0].kind, FailureKind::OwnSource);
    EXPECT_EQ(summary.failed, 1u);
    EXPECT_EQ(t.read("web/site/p.htm"), kDirty) << "the page was overwritten";

    // The overwrite question of the window, answered Yes.
    RunOptions consented = c.options;
    consented.overwriteSources = true;
    const BatchRun allowed(consented);
    EXPECT_TRUE(allowed.plan({page}).clashes().empty());
    RecordingSink done;
    allowed.run({page}, done);
    EXPECT_TRUE(done.failures.empty());
    EXPECT_EQ(done.pages(PageOutcome::Written), std::vector<std::string>{page});
    EXPECT_EQ(t.read("web/site/p.htm"), kClean);
    // The tree is shared by the rows, so the dirty page is put back for the next one.
    t.write("web/site/p.htm", kDirty);
  }
}

TEST(BatchRunSafety, PagesThatShareAnOutputFailAfterTheFirst) {
  const struct {
    const char* name;
    FolderLayout layout;
    // In list order, which decides the winner. ParentFolder keeps the last folder name alone, so
    // blog/2023/01 and blog/2024/01 both become out/01.
    std::vector<std::string> pages;
    std::string shared;
    bool dryRun;
  } cases[] = {
      {"same parent folder name",
       FolderLayout::ParentFolder,
       {"blog/2023/01/index.html", "blog/2024/01/index.html"},
       "out/01/index.html",
       false},
      {"flat", FolderLayout::Flat, {"a/x.htm", "b/x.htm", "c/y.htm"}, "out/x.htm", false},
      {"a dry run tells the same", FolderLayout::Flat, {"a/x.htm", "b/x.htm"}, "out/x.htm", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree t;
    std::vector<std::string> pages;
    for (const std::string& page : c.pages) {
      // The text names its page, so the bytes in the shared output tell which page got there.
      pages.push_back(writeFile(t, page, "<p>" + page + "</p>\n<script></script>\n"));
    }
    RunOptions options = into(t.path("out"), c.layout);
    options.dryRun = c.dryRun;
    const BatchRun run(options);
    const std::vector<PageFailure> clashes = run.plan(pages).clashes();
    ASSERT_EQ(clashes.size(), 1u);
    EXPECT_EQ(clashes[0].kind, FailureKind::SharedOutput);
    // The clash belongs to the later page and names the earlier one as otherPage; a page with an
    // output of its own, such as c/y.htm, does not appear.
    EXPECT_EQ(clashes[0].page, pages[1]);
    EXPECT_EQ(clashes[0].otherPage, pages[0]);
    EXPECT_EQ(clashes[0].path, t.path(c.shared));
    EXPECT_EQ(clashes[0].describe(), pages[1] + ": would overwrite the cleaned copy of " +
                                         pages[0] + ": " + t.path(c.shared));

    RecordingSink rec;
    const RunSummary summary = run.run(pages, rec);
    ASSERT_EQ(rec.failures.size(), 1u);
    EXPECT_EQ(rec.failures[0].kind, FailureKind::SharedOutput);
    EXPECT_EQ(rec.reports.at(1).outcome, PageOutcome::Failed);
    // One page drops out: three pages give 2, and two give 1, in a dry run as well.
    EXPECT_EQ(summary.pagesCounted(), pages.size() - 1);
    if (!c.dryRun) {
      EXPECT_EQ(t.read(c.shared), "<p>" + c.pages[0] + "</p>\r\n");
    }
  }
}

// Every page below a folder that cannot be made, or that is reached through
// a link out of the destination, names that one folder, at any depth below
// it: a front end can tell them all in one line.
TEST(BatchRunSafety, PagesBelowAFolderThatFailsNameThatFolder) {
  const struct {
    const char* name;
    void (*setUp)(const TempTree&);
    FailureKind kind;
  } cases[] = {
      {"a file where the folder should be",
       [](const TempTree& t) { t.write("dest/site", "a file"); }, FailureKind::Folder},
      {"a link out of the destination",
       [](const TempTree& t) {
         fs::create_directories(t.path("elsewhere"));
         fs::create_directory_symlink("../elsewhere", t.path("dest/site"));
       },
       FailureKind::OutsideDestination},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree t;
    fs::create_directories(t.path("dest"));
    c.setUp(t);
    // Their outputs would be dest/site/a.htm, dest/site/sub/b.htm and dest/site/sub/deep/c.htm;
    // the obstacle is at dest/site for all three.
    const std::vector<std::string> pages = {writeFile(t, "site/a.htm", kDirty),
                                            writeFile(t, "site/sub/b.htm", kDirty),
                                            writeFile(t, "site/sub/deep/c.htm", kDirty)};
    RunOptions options = into(t.path("dest"), FolderLayout::SourceTree);
    options.sourceRoot = t.path("site");
    RecordingSink rec;
    const RunSummary summary = BatchRun(options).run(pages, rec);
    ASSERT_EQ(rec.failures.size(), pages.size());
    for (const PageFailure& failure : rec.failures) {
      EXPECT_EQ(failure.kind, c.kind) << failure.page;
      // The topmost failing folder is named, not dest/site/sub or dest/site/sub/deep.
      EXPECT_EQ(failure.path, t.path("dest/site")) << failure.page;
    }
    EXPECT_EQ(summary.failed, pages.size());
    // rfind with position 0 looks at the start alone, so a result of 0 means the text begins with
    // the folder.
    EXPECT_EQ(rec.failures[0].describeShared(3, 0).rfind(t.path("dest/site") + ": ", 0), 0u);
    EXPECT_TRUE(rec.failures[0].describeShared(3, 0).ends_with("; 3 pages not written"));
    EXPECT_FALSE(fs::exists(t.path("elsewhere/sub"))) << "nothing went through the link";
  }
}

// Only pages whose result was written count, in the totals and in their
// report; the totals are the sums of the reports that counted.
TEST(BatchRunSafety, TotalsAreThoseOfThePagesWritten) {
  TempTree t;
  // Two ways to fail at different steps: a file named blocked keeps the folder out/blocked from
  // being made, while a folder named x.htm stops the write although its parent exists.
  t.write("out/blocked", "a file where a folder should be");
  fs::create_directories(t.path("out/stuck/x.htm"));  // a folder where the page should go
  const std::vector<std::string> pages = {writeFile(t, "ok/a.htm", kDirty),
                                          writeFile(t, "blocked/b.htm", kDirty),
                                          writeFile(t, "stuck/x.htm", kDirty)};
  RecordingSink rec;
  const RunSummary summary =
      BatchRun(into(t.path("out"), FolderLayout::ParentFolder)).run(pages, rec);
  ASSERT_EQ(rec.failures.size(), 2u);
  EXPECT_EQ(rec.failures[0].kind, FailureKind::Folder);
  EXPECT_EQ(rec.failures[0].path, t.path("out/blocked"));
  EXPECT_EQ(rec.failures[1].kind, FailureKind::Write);
  EXPECT_EQ(rec.failures[1].path, t.path("out/stuck/x.htm"));

  ASSERT_EQ(rec.reports.size(), 3u);
  BlockCounts sum;
  for (const PageReport& report : rec.reports) {
    if (!report.counted()) {
      // All three sources hold a script and a comment, so a report that kept the counts of a
      // failed page would show here.
      EXPECT_EQ(report.removed, BlockCounts{}) << report.page;
      continue;
    }
    sum += report.removed;
  }
  EXPECT_EQ(rec.pages(PageOutcome::Written), std::vector<std::string>{pages[0]});
  EXPECT_EQ(summary.removed, sum);
  // One script and one comment, from ok/a.htm alone; counting the failed pages would give 3 of
  // each.
  EXPECT_EQ(summary.removed, (BlockCounts{1, 0, 1}));
  // The last report is that of a failed page, yet it carries the running totals of the pages
  // before it.
  EXPECT_EQ(rec.reports.back().soFar.removed, sum);
  EXPECT_EQ(summary.pagesCounted(), 1u);
  EXPECT_EQ(summary.failed, 2u);
}

// After Stop, with any number of jobs, the pages changed on disk are exactly
// the pages reported written, in list order, and no page was left half done.
TEST(BatchRunSafety, AfterStopEveryPageWrittenIsReported) {
  for (const bool inPlace : {true, false}) {
    for (const unsigned jobs : {1u, 4u, 15u}) {
      SCOPED_TRACE((inPlace ? "in place, jobs " : "into a folder, jobs ") + std::to_string(jobs));
      TempTree t;
      std::vector<std::string> pages;
      // A long list, so that pages remain when Stop comes even with 15 jobs at work.
      for (int i = 0; i < 300; ++i) {
        pages.push_back(writeFile(
            t, "src/d" + std::to_string(i % 9) + "/p" + std::to_string(i) + ".htm", kDirty));
      }
      RunOptions options = into(t.path("out"), FolderLayout::FullPath);
      if (inPlace) options.destination = Destination::InPlace;
      options.jobs = jobs;
      RecordingSink rec;
      // Stop is asked for after the third report, but with several jobs further pages may already
      // be under way, so the number written is not fixed.
      rec.stopAfter = 3;
      const RunSummary summary = BatchRun(options).run(pages, rec);
      EXPECT_TRUE(summary.stopped);

      std::set<std::string> changed;
      for (const std::string& page : pages) {
        // FullPath puts the page's absolute path below the destination. page begins with a slash,
        // so plain joining gives the output.
        const std::string output = inPlace ? page : t.path("out") + page;
        const std::string bytes = TempTree::readFile(output);
        // Two states are allowed: the complete cleaned page, or the state before the run, which is
        // kDirty in place and nothing in the folder. readFile is expected to give an empty string
        // for a file that is not there.
        if (bytes == kClean)
          changed.insert(page);
        else
          EXPECT_EQ(bytes, inPlace ? kDirty : "") << output << " is half done";
      }
      const std::vector<std::string> written = rec.pages(PageOutcome::Written);
      // Equality works both ways: no page changed without a report, and none reported without
      // being changed.
      EXPECT_EQ(std::set<std::string>(written.begin(), written.end()), changed);
      EXPECT_LT(changed.size(), pages.size()) << "the stop came too late to test anything";
      for (std::size_t i = 1; i < rec.reports.size(); ++i) {
        // Strictly rising positions show list order and rule out an entry reported twice.
        EXPECT_LT(rec.reports[i - 1].position, rec.reports[i].position);
      }
      EXPECT_EQ(summary.pagesCounted(), written.size());
      // kDirty holds one script, so the script total has to equal the number of pages written.
      EXPECT_EQ(summary.removed.scripts, static_cast<std::int64_t>(written.size()));
    }
  }
}

}  // namespace
}  // namespace quillmere::test
