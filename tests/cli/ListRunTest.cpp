// List runs: pages named on the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

using Files = std::map<std::string, std::string>;

class ListRunTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeSite(tree_); }
  TempTree tree_;
};

TEST_F(ListRunTest, EveryStructureMode) {
  const std::string full = tree_.root().substr(1) + "/site/";
  const struct {
    const char* name;
    std::vector<std::string> args;
    Files expected;
  } cases[] = {
      {"relative is the default: each page under its path as given",
       {"-o", "out", "site/a.htm", "site/sub/b.html"},
       {{"site/a.htm", CleanedScriptPage("a")}, {"site/sub/b.html", CleanedScriptPage("b")}}},
      {"a page given absolutely goes under its whole path",
       {"-o", "out", tree_.Path("site/a.htm")},
       {{full + "a.htm", CleanedScriptPage("a")}}},
      {"parent: the name of each page's folder",
       {"-o", "out", "-s", "parent", "site/a.htm", "site/sub/b.html"},
       {{"site/a.htm", CleanedScriptPage("a")}, {"sub/b.html", CleanedScriptPage("b")}}},
      {"full: each page's whole folder path",
       {"-o", "out", "-s", "full", "site/a.htm", "site/sub/b.html"},
       {{full + "a.htm", CleanedScriptPage("a")}, {full + "sub/b.html", CleanedScriptPage("b")}}},
      {"flat: straight into the target",
       {"-o", "out", "-s", "flat", "site/a.htm", "site/sub/deep/c.HTM"},
       {{"a.htm", CleanedScriptPage("a")}, {"c.HTM", CleanedScriptPage("c")}}},
      {"dots and repeated slashes are dropped before names are derived",
       {"-o", "./out/.", "site/sub/../a.htm", "site//sub/./b.html"},
       {{"site/a.htm", CleanedScriptPage("a")}, {"site/sub/b.html", CleanedScriptPage("b")}}},
      {"a page given twice is cleaned once",
       {"-o", "out", "site/a.htm", tree_.Path("site/a.htm")},
       {{"site/a.htm", CleanedScriptPage("a")}}},
      {"a link is cleaned into a file of its own name",
       {"-o", "out", "site/link.htm"},
       {{"site/link.htm", CleanedScriptPage("a")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(tree_.Path("out"));
    const CliResult result = RunCli(c.args, tree_.root());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    const int pages = static_cast<int>(c.expected.size());
    EXPECT_EQ(result.out, PagesSummary(pages, 0, 0, pages));
    EXPECT_EQ(tree_.Files("out"), c.expected);
  }
}

TEST_F(ListRunTest, EntriesThatAreNotPagesAreNamedAndTheRunGoesOn) {
  // site/x.htm is a folder, searched as any folder is.
  const CliResult result = RunCli(
      {"-o", "out", "site/missing.htm", "site/x.htm", "site/fifo.htm", "site/a.htm"}, tree_.root());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "quillmere-cli: site/missing.htm: passed over: no such file\n"
            "quillmere-cli: site/fifo.htm: passed over: not a regular file\n");
  EXPECT_EQ(result.out, PagesSummary(2, 0, 2, 2));
  EXPECT_EQ(tree_.Files("out"), (Files{{"site/a.htm", CleanedScriptPage("a")},
                                       {"x.htm/d.htm", CleanedScriptPage("d")}}));
}

TEST_F(ListRunTest, FolderThatCannotBeMadeIsNamed) {
  tree_.Write("out/site", "a file where the folder should go");
  const CliResult result =
      RunCli({"-o", "out", "-s", "parent", "site/a.htm", "site/sub/b.html"}, tree_.root());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err.rfind("quillmere-cli: out/site: cannot create the folder: ", 0), 0u)
      << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
  EXPECT_EQ(tree_.Read("out/sub/b.html"), CleanedScriptPage("b"));
}

}  // namespace
}  // namespace quillmere::test
