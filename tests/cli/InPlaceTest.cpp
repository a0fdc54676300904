// In place (-i) and dry runs (-n).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

// Runs the command line tool on a sample site and checks both what it prints and what is left on
// disk. gtest builds a new fixture for each test, so SetUp fills a new tree and no test sees
// another's rewrites. The tool starts in the tree's root, which makes the relative names in its
// arguments those of the tree. Contents show what was cleaned, inodes whether a file was replaced,
// and a snapshot whether a dry run left a trace.
class InPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override { makeSite(m_tree); }
  ino_t inode(const std::string& relative) const {
    struct stat st {};
    return stat(m_tree.path(relative).c_str(), &st) == 0 ? st.st_ino : 0;
  }
  TempTree m_tree;
};

TEST_F(InPlaceTest, FolderRunRewritesOnlyPagesThatChanged) {
  // Taken before the run: replacing the page with a new file of the same bytes would pass a
  // comparison of contents, but would change the inode.
  const ino_t plainBefore = inode("site/plain.htm");
  const CliResult result = runCli({"-i", "-r", "site"}, m_tree.root());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // link.htm comes after a.htm, whose cleaning it then sees.
  EXPECT_EQ(result.out, pagesSummary(4, 2, 0, 4, 1));
  EXPECT_EQ(m_tree.read("site/a.htm"), cleanedScriptPage("a"));
  EXPECT_EQ(m_tree.read("site/sub/b.html"), cleanedScriptPage("b"));
  EXPECT_EQ(m_tree.read("site/sub/deep/c.HTM"), cleanedScriptPage("c"));
  EXPECT_EQ(m_tree.read("site/x.htm/d.htm"), cleanedScriptPage("d"));
  EXPECT_EQ(m_tree.read("site/notes.txt"), scriptPage("notes"));
  EXPECT_EQ(m_tree.read("site/plain.htm"), kPlainPage) << "an unchanged page is never rewritten";
  EXPECT_EQ(inode("site/plain.htm"), plainBefore);
  EXPECT_TRUE(fs::is_symlink(m_tree.path("site/link.htm")));
  // The six are a.htm, plain.htm, notes.txt, b.html, c.HTM and d.htm; the link is not counted. A
  // backup or temporary file left behind would raise the number.
  EXPECT_EQ(m_tree.files("").size(), 6u) << "no other file appears";
}

TEST_F(InPlaceTest, LinkStaysALinkAndItsTargetIsCleaned) {
  m_tree.write("store/real.htm", scriptPage("real"));
  fs::create_directories(m_tree.path("pages"));
  fs::create_symlink("../store/real.htm", m_tree.path("pages/link.htm"));
  const CliResult result = runCli({"--in-place", "pages/link.htm"}, m_tree.root());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, pagesSummary(1, 0, 0, 1));
  EXPECT_TRUE(fs::is_symlink(m_tree.path("pages/link.htm")));
  EXPECT_EQ(m_tree.read("store/real.htm"), cleanedScriptPage("real"));
  EXPECT_EQ(m_tree.files("store").size(), 1u);
}

// A dry run leaves a.htm uncleaned, so link.htm still shows its script and counts as cleaned too:
// 5 and 1 even with -i, where the real in-place run gives 4 and 2.
TEST_F(InPlaceTest, DryRunWritesNothingAndCountsAsTheRealRun) {
  const std::string before = m_tree.snapshot();
  const struct {
    std::vector<std::string> args;
    int cleaned;
    int unchanged;  // plain.htm, when it is among the pages
  } cases[] = {
      {{"-n", "-o", "out", "-r", "site"}, 5, 1},
      {{"-n", "-r", "site"}, 5, 1},
      {{"-n", "-i", "-r", "site"}, 5, 1},
      {{"--dry-run", "-o", "out/deeper", "site/a.htm", "site/sub/b.html", "site/x.htm/d.htm",
        "site/sub/deep/c.HTM", "site/link.htm"},
       5,
       0},
      {{"-n", "-i", "--backup", "site/a.htm", "site/link.htm", "site/plain.htm"}, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CliResult result = runCli(c.args, m_tree.root());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // The FIFO is met only when the folder is searched, not when pages are named, so a case that
    // searches the folder must have "site" as its last argument.
    const int fifo = c.args.back() == "site" ? 1 : 0;  // the folder's fifo.htm
    EXPECT_EQ(result.out, dryRunSummary(c.cleaned, c.unchanged, 0, c.cleaned, fifo));
    EXPECT_EQ(m_tree.snapshot(), before);
  }
  // Comes last because it writes out/, which would break the snapshot comparison above. Its counts
  // are those of the first case.
  const CliResult real = runCli({"-o", "out", "-r", "site"}, m_tree.root());
  EXPECT_EQ(real.out, pagesSummary(5, 1, 0, 5, 1));
}

// A page that loses no script but other blocks still changed, so it must be
// rewritten: pages with scripts alone would not show a run that decides
// "unchanged" from the scripts it removed.
TEST_F(InPlaceTest, PageWithoutScriptsIsRewrittenWhenOtherBlocksGo) {
  const struct {
    const char* remove;
    std::string page;
    std::string verbose;  // the page's -v line and the totals
  } cases[] = {
      {"comments", "<p>k</p>\n<!-- c -->\n<p>e</p>\n",
       "only.htm: Comment removed: 1\n"
       "1 page: 1 cleaned, 0 unchanged, 0 failed; Comment removed: 1\n"},
      {"iframes", "<p>k</p>\n<iframe src=x></iframe>\n<p>e</p>\n",
       "only.htm: IFrame removed: 1\n"
       "1 page: 1 cleaned, 0 unchanged, 0 failed; IFrame removed: 1\n"},
      {"all", "<p>k</p>\n<!-- c -->\n<p>e</p>\n",
       "only.htm: Script removed: 0; IFrame removed: 0; Comment removed: 1\n"
       "1 page: 1 cleaned, 0 unchanged, 0 failed; "
       "Script removed: 0; IFrame removed: 0; Comment removed: 1\n"},
      {"all", "<iframe src=x></iframe>\n<p>k</p>\n<!-- a --><!-- b -->\n<p>e</p>\n",
       "only.htm: Script removed: 0; IFrame removed: 1; Comment removed: 2\n"
       "1 page: 1 cleaned, 0 unchanged, 0 failed; "
       "Script removed: 0; IFrame removed: 1; Comment removed: 2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.remove) + ": " + c.page);
    // Written anew for each case, since the case before has cleaned it in place.
    m_tree.write("only.htm", c.page);
    const CliResult result = runCli({"-v", "-i", "-m", c.remove, "only.htm"}, m_tree.root());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, c.verbose);
    // Every case ends in the same bytes because a line holding nothing but removed blocks goes
    // with its break: two comments on one line count as 2 but take one break.
    EXPECT_EQ(m_tree.read("only.htm"), "<p>k</p>\n<p>e</p>\n");
  }
}

}  // namespace
}  // namespace quillmere::test
