// --exclude and --exclude-from pass over what rsync's patterns would: names,
// paths below the folder searched, folders only with a trailing slash, and
// pages and folders named on the command line.
#include <gtest/gtest.h>

#include <filesystem>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Runs the tool over one small tree and finds out which pages the exclude patterns passed over, by
// comparing everything below out with the pages expected there. The name library occurs as a
// folder in two places, as a file without an extension and as the stem of a page, so matching by
// name, by path, from an anchor or for folders only gives different results. SetUp builds the tree
// anew for each test, and each expected page is made from its own path, the same way the source
// was.
class ExcludeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* page : {"doc/a.htm", "doc/html/library/l.htm", "doc/html/other/o.htm",
                             "doc/xhtml/library/x.htm"}) {
      m_tree.write(page, scriptPage(page));
    }
    // A page named like the folders, to tell folder-only patterns apart.
    m_tree.write("doc/html/other/library", scriptPage("file"));
    m_tree.write("doc/html/other/library.htm", scriptPage("doc/html/other/library.htm"));
  }

  // The keys are paths from the root of the tree and match the names below out only because the
  // runs use -s relative. An empty list gives an empty map: nothing may be written.
  static Files cleaned(const std::vector<std::string>& pages) {
    Files files;
    for (const std::string& page : pages) files[page] = cleanedScriptPage(page);
    return files;
  }

  TempTree m_tree;
};

TEST_F(ExcludeTest, PatternsPassOverWhatRsyncWould) {
  const struct {
    const char* name;
    std::vector<std::string> args;  // before -o out
    std::string excludeList;        // the file of --exclude-from, when not empty
    std::vector<std::string> cleaned;
  } cases[] = {
      {"a folder by its name",
       {"--exclude", "library", "-r", "doc"},
       "",
       {"doc/a.htm", "doc/html/other/library.htm", "doc/html/other/o.htm"}},
      {"a trailing slash: folders only",
       {"--exclude", "library*/", "-r", "doc"},
       "",
       {"doc/a.htm", "doc/html/other/library.htm", "doc/html/other/o.htm"}},
      {"a path below the folder searched",
       {"--exclude", "html/library", "-r", "doc"},
       "",
       {"doc/a.htm", "doc/html/other/library.htm", "doc/html/other/o.htm",
        "doc/xhtml/library/x.htm"}},
      {"a star for one folder",
       {"--exclude", "*/library", "-r", "doc"},
       "",
       {"doc/a.htm", "doc/html/other/library.htm", "doc/html/other/o.htm"}},
      {"anchored at the folder searched",
       {"--exclude", "/html", "-r", "doc"},
       "",
       {"doc/a.htm", "doc/xhtml/library/x.htm"}},
      {"anchored patterns do not match deeper",
       {"--exclude", "/library", "-r", "doc"},
       "",
       {"doc/a.htm", "doc/html/library/l.htm", "doc/html/other/library.htm", "doc/html/other/o.htm",
        "doc/xhtml/library/x.htm"}},
      {"** across folders",
       {"--exclude", "/html/**.htm", "-r", "doc"},
       "",
       {"doc/a.htm", "doc/xhtml/library/x.htm"}},
      {"a page named with its folder",
       {"--exclude", "a.htm", "doc/a.htm", "doc/html/other/o.htm"},
       "",
       {"doc/html/other/o.htm"}},
      {"a page named inside an excluded folder",
       {"--exclude", "other/", "doc/a.htm", "doc/html/other/o.htm"},
       "",
       {"doc/a.htm"}},
      {"a folder named on the command line", {"--exclude", "library/", "doc/html/library"}, "", {}},
      {"patterns from a file, CR LF, comments and blank lines skipped",
       {"--exclude-from", "patterns.txt", "-r", "doc"},
       "# keep the other folders\r\n\r\nhtml/\r\n; and x\r\nx.htm\r\n",
       {"doc/a.htm"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one tree, so the output of the case before has to go, or its pages would
    // count as cleaned here.
    fs::remove_all(m_tree.path("out"));
    // In the list of the last case, html/ and x.htm are left once comments and blank lines are
    // skipped. They take out doc/html and the page under doc/xhtml, so doc/a.htm alone remains. A
    // CR left on a pattern would keep it from matching.
    if (!c.excludeList.empty()) m_tree.write("patterns.txt", c.excludeList);
    std::vector<std::string> args = {"-q", "-s", "relative", "-o", "out"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult result = runCli(args, m_tree.root());
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(m_tree.files("out"), cleaned(c.cleaned));
  }
}

// The two pages lie in folders that are both called library, so the cleaned one shows that the
// pattern matched the path and not just the last name.
TEST_F(ExcludeTest, InPlaceLeavesExcludedPagesAsTheyWere) {
  const CliResult result =
      runCli({"-q", "-i", "-r", "--exclude", "html/library/", "doc"}, m_tree.root());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(m_tree.read("doc/html/library/l.htm"), scriptPage("doc/html/library/l.htm"));
  EXPECT_EQ(m_tree.read("doc/xhtml/library/x.htm"), cleanedScriptPage("doc/xhtml/library/x.htm"));
}

TEST_F(ExcludeTest, ExcludeListsThatCannotBeReadAreUsageErrors) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"a list that is not there",
       {"--exclude-from", "nosuch.txt"},
       "--exclude-from nosuch.txt: cannot read the list"},
      {"standard input for both lists",
       {"--files-from", "-", "--exclude-from", "-"},
       "--exclude-from -: standard input is read once"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The options under test are put after the PATH, so they must be recognised there too.
    std::vector<std::string> args = {"-o", "out", "doc"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult result = runCli(args, m_tree.root());
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    // The lists are checked before any output: not even the destination folder may be left behind.
    EXPECT_FALSE(m_tree.exists("out"));
  }
}

}  // namespace
}  // namespace quillmere::test
