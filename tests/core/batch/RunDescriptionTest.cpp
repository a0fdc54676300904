// What BatchRun::plan makes of a run's description before anything is
// written: the pages searched and named, where they would go, and the
// verdict a front end shows (clashes, pages that would replace their sources).
#include "core/batch/RunDescription.h"

#include <gtest/gtest.h>

#include "RecordingSink.h"
#include "core/batch/BatchRun.h"
#include "support/TempTree.h"

namespace quillmere::test {
namespace {

// The script and the bare line feed both change in a run: the output is "<p>a</p>" with a carriage
// return and line feed. A written page can thus be told from a copied one.
const std::string kPage = "<script>x()</script><p>a</p>\n";

// Plans runs over a small real tree: three pages under site, two of them named a.htm, and one page
// outside it. The helpers build the description piece by piece, and each test then changes only
// the options it is about.
class RunDescriptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_tree.write("site/a.htm", kPage);
    m_tree.write("site/sub/b.htm", kPage);
    m_tree.write("site/sub/a.htm", kPage);
    m_tree.write("one.htm", kPage);
  }

  // The first layout applies to pages found by searching a folder, the second to pages named one
  // by one.
  RunDescription into(const std::string& folder, FolderLayout folders, FolderLayout pages) const {
    RunDescription run;
    run.options.destination = Destination::Folder;
    run.options.destinationFolder = m_tree.path(folder);
    run.folderLayout = folders;
    run.pageLayout = pages;
    return run;
  }
  // The third value tells a folder to be searched from a single page, and the fourth whether its
  // subfolders are searched too.
  RunSource folder(const std::string& name, bool subfolders) const {
    return {m_tree.path(name), {}, true, subfolders};
  }
  RunSource page(const std::string& name) const { return {m_tree.path(name), {}, false, false}; }

  TempTree m_tree;
};

// The page site/a.htm is reached through the folder first and by name later. It keeps the place
// and the layout of the first: SourceTree writes out/site/a.htm, where Flat would have written
// out/a.htm.
TEST_F(RunDescriptionTest, FoldersAndPagesArePlannedInTheirOrderWithTheirOwnLayouts) {
  RunDescription run = into("out", FolderLayout::SourceTree, FolderLayout::Flat);
  run.sources = {page("one.htm"), folder("site", true), page("site/a.htm")};
  const RunPlan plan = BatchRun(run).plan();
  EXPECT_EQ(plan.pages(), (std::vector<std::string>{
                              m_tree.path("one.htm"), m_tree.path("site/a.htm"),
                              m_tree.path("site/sub/a.htm"), m_tree.path("site/sub/b.htm")}))
      << "a page reached twice comes once";
  EXPECT_TRUE(plan.clashes().empty());
  EXPECT_EQ(plan.pagesReplacingSources(), 0u);

  RecordingSink sink;
  // The plan is carried out by a new BatchRun made from the same description, so a plan does not
  // depend on the object that made it.
  BatchRun(run).run(plan, sink);
  EXPECT_EQ(m_tree.files("out"),
            (std::map<std::string, std::string>{{"one.htm", "<p>a</p>\r\n"},
                                                {"site/a.htm", "<p>a</p>\r\n"},
                                                {"site/sub/a.htm", "<p>a</p>\r\n"},
                                                {"site/sub/b.htm", "<p>a</p>\r\n"}}));
}

// Both site/a.htm and site/sub/a.htm would become out/a.htm. The pair gives one clash, reported
// for the later page, with the earlier one as otherPage; b.htm is alone and gives none.
TEST_F(RunDescriptionTest, FlatFolderWithTwoPagesOfOneNameIsAClash) {
  RunDescription run = into("out", FolderLayout::Flat, FolderLayout::Flat);
  run.sources = {folder("site", true)};
  const std::vector<PageFailure> clashes = BatchRun(run).plan().clashes();
  ASSERT_EQ(clashes.size(), 1u);
  EXPECT_EQ(clashes[0].kind, FailureKind::SharedOutput);
  EXPECT_EQ(clashes[0].otherPage, m_tree.path("site/a.htm"));
  EXPECT_EQ(clashes[0].page, m_tree.path("site/sub/a.htm"));
}

// A page that would replace its source is counted in one of two places: as a replacement when that
// is allowed, as a clash when it is not. InPlace needs no overwriteSources, as its row shows with
// 3 replacements and no clash.
TEST_F(RunDescriptionTest, PagesReplacingTheirSourcesAreCountedOrRefused) {
  struct Case {
    const char* name;
    bool inPlace;
    bool overwriteSources;
    std::size_t replacing, clashes;
  };
  const Case cases[] = {
      {"in place: every page", true, false, 3, 0},
      {"destination above the source, allowed", false, true, 3, 0},
      {"destination above the source, not allowed", false, false, 0, 3},
  };
  for (const Case& c : cases) {
    // With the source tree rebuilt, the tree's root maps site/ onto itself.
    RunDescription run = into("", FolderLayout::SourceTree, FolderLayout::Relative);
    run.options.destinationFolder = m_tree.root();
    if (c.inPlace) run.options.destination = Destination::InPlace;
    run.options.overwriteSources = c.overwriteSources;
    run.sources = {folder("site", true)};
    const RunPlan plan = BatchRun(run).plan();
    EXPECT_EQ(plan.pagesReplacingSources(), c.replacing) << c.name;
    EXPECT_EQ(plan.clashes().size(), c.clashes) << c.name;
  }
}

// The folder site holds three pages of its own, and the earlier output makes a fourth. The page
// one.htm lies outside it and does not count.
TEST_F(RunDescriptionTest, DestinationInsideTheSourceIsSearchedOnlyWhenNotSkipped) {
  m_tree.write("site/clean/site/a.htm", kPage);  // an earlier run's output
  for (const bool skip : {false, true}) {
    RunDescription run = into("site/clean", FolderLayout::SourceTree, FolderLayout::Relative);
    run.sources = {folder("site", true)};
    run.skipDestination = skip;
    const RunPlan plan = BatchRun(run).plan();
    EXPECT_EQ(plan.pages().size(), skip ? 3u : 4u) << skip;
  }
}

TEST_F(RunDescriptionTest, StopDuringTheSearchPlansNothing) {
  RunDescription run = into("out", FolderLayout::SourceTree, FolderLayout::Relative);
  run.sources = {page("one.htm"), folder("site", true)};
  SearchHooks hooks;
  // The hook says stop at the first question. Even one.htm, which is named and needs no search, is
  // then left out, and the stopped flag tells this empty plan from a search that found nothing.
  hooks.stopRequested = [] { return true; };
  const RunPlan plan = BatchRun(run).plan(hooks);
  EXPECT_TRUE(plan.pages().empty());
  EXPECT_TRUE(plan.entries().stopped);
}

}  // namespace
}  // namespace quillmere::test
