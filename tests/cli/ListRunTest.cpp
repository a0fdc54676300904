// List runs: pages named on the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

using Files = std::map<std::string, std::string>;

// Checks where pages named on the command line are written, and how the run reports entries it
// cannot clean. A new sample site is made for each test, and the tool runs in its root. Most
// checks compare the whole output folder with a map from relative path to contents, so a misplaced
// or extra file fails as surely as a missing one.
class ListRunTest : public ::testing::Test {
 protected:
  void SetUp() override { makeSite(m_tree); }
  TempTree m_tree;
};

TEST_F(ListRunTest, EveryStructureMode) {
  // The leading slash is dropped so that the absolute path can stand below the destination: a root
  // of /t/x gives "t/x/site/", and the page lands in out/t/x/site/a.htm.
  const std::string full = m_tree.root().substr(1) + "/site/";
  const struct {
    const char* name;
    std::vector<std::string> args;
    Files expected;
  } cases[] = {
      {"relative is the default: each page under its path as given",
       {"-o", "out", "site/a.htm", "site/sub/b.html"},
       {{"site/a.htm", cleanedScriptPage("a")}, {"site/sub/b.html", cleanedScriptPage("b")}}},
      {"a page given absolutely goes under its whole path",
       {"-o", "out", m_tree.path("site/a.htm")},
       {{full + "a.htm", cleanedScriptPage("a")}}},
      {"parent: the name of each page's folder",
       {"-o", "out", "-s", "parent", "site/a.htm", "site/sub/b.html"},
       {{"site/a.htm", cleanedScriptPage("a")}, {"sub/b.html", cleanedScriptPage("b")}}},
      {"full: each page's whole folder path",
       {"-o", "out", "-s", "full", "site/a.htm", "site/sub/b.html"},
       {{full + "a.htm", cleanedScriptPage("a")}, {full + "sub/b.html", cleanedScriptPage("b")}}},
      {"flat: straight into the target",
       {"-o", "out", "-s", "flat", "site/a.htm", "site/sub/deep/c.HTM"},
       {{"a.htm", cleanedScriptPage("a")}, {"c.HTM", cleanedScriptPage("c")}}},
      {"dots and repeated slashes are dropped before names are derived",
       {"-o", "./out/.", "site/sub/../a.htm", "site//sub/./b.html"},
       {{"site/a.htm", cleanedScriptPage("a")}, {"site/sub/b.html", cleanedScriptPage("b")}}},
      {"a page given twice is cleaned once",
       {"-o", "out", "site/a.htm", m_tree.path("site/a.htm")},
       {{"site/a.htm", cleanedScriptPage("a")}}},
      {"a link is cleaned into a file of its own name",
       {"-o", "out", "site/link.htm"},
       {{"site/link.htm", cleanedScriptPage("a")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole folder is compared below, so files from the case before would count as unexpected.
    std::filesystem::remove_all(m_tree.path("out"));
    const CliResult result = runCli(c.args, m_tree.root());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    // Each expected file stands for one cleaned page that lost one script, so the size serves for
    // both counts. A page given twice must therefore count once in the summary too.
    const int pages = static_cast<int>(c.expected.size());
    EXPECT_EQ(result.out, pagesSummary(pages, 0, 0, pages));
    EXPECT_EQ(m_tree.files("out"), c.expected);
  }
}

TEST_F(ListRunTest, EntriesThatAreNotPagesAreNamedAndTheRunGoesOn) {
  // site/x.htm is a folder, searched as any folder is.
  const CliResult result =
      runCli({"-o", "out", "site/missing.htm", "site/x.htm", "site/fifo.htm", "site/a.htm"},
             m_tree.root());
  // Named entries that are missing or not regular files count as failed and make the status 1,
  // while a FIFO found by searching a folder is merely passed over. The two pages cleaned are
  // a.htm and x.htm/d.htm, the latter placed under its folder's own name, without "site/".
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "quillmere-cli: site/missing.htm: passed over: no such file\n"
            "quillmere-cli: site/fifo.htm: passed over: not a regular file\n");
  EXPECT_EQ(result.out, pagesSummary(2, 0, 2, 2));
  EXPECT_EQ(m_tree.files("out"), (Files{{"site/a.htm", cleanedScriptPage("a")},
                                        {"x.htm/d.htm", cleanedScriptPage("d")}}));
}

TEST_F(ListRunTest, FolderThatCannotBeMadeIsNamed) {
  // With -s parent, a.htm needs the folder out/site, which this file blocks, while b.html needs
  // out/sub and can still be written.
  m_tree.write("out/site", "a file where the folder should go");
  const CliResult result =
      runCli({"-o", "out", "-s", "parent", "site/a.htm", "site/sub/b.html"}, m_tree.root());
  EXPECT_EQ(result.status, 1);
  // rfind from position 0 tests for a prefix; the reason that follows is left out of the
  // comparison and shown if the check fails.
  EXPECT_EQ(result.err.rfind("quillmere-cli: out/site: cannot create the folder: ", 0), 0u)
      << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
  EXPECT_EQ(m_tree.read("out/sub/b.html"), cleanedScriptPage("b"));
}

}  // namespace
}  // namespace quillmere::test
