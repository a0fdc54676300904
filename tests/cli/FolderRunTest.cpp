// Folder runs: the folder is searched for pages, its subfolders with -r.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/CliRunner.h"
#include "Pages.h"

namespace quillmere::test {
namespace {

using Files = std::map<std::string, std::string>;

class FolderRunTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeSite(tree_); }
  // The output path of a site page under the full-path structure.
  std::string Full(const std::string& relative) const {
    return tree_.root().substr(1) + "/site/" + relative;
  }
  TempTree tree_;
};

TEST_F(FolderRunTest, EveryStructureMode) {
  const Files top = {{"a.htm", CleanedScriptPage("a")},
                     {"link.htm", CleanedScriptPage("a")},
                     {"plain.htm", kCleanedPlainPage}};
  const Files below = {{"sub/b.html", CleanedScriptPage("b")},
                       {"sub/deep/c.HTM", CleanedScriptPage("c")},
                       {"x.htm/d.htm", CleanedScriptPage("d")}};
  auto under = [](const std::string& prefix, std::initializer_list<const Files*> parts) {
    Files files;
    for (const Files* part : parts) {
      for (const auto& [name, bytes] : *part) files[prefix + name] = bytes;
    }
    return files;
  };
  const std::string full = Full("");
  const struct {
    const char* name;
    std::vector<std::string> args;
    Files expected;
    int scripts;
  } cases[] = {
      {"full is the default, the folder's own pages only",
       {"-o", "out", "site"},
       under(full, {&top}),
       2},
      {"a trailing delimiter changes nothing",
       {"-o", "out", "-s", "full", "site/"},
       under(full, {&top}),
       2},
      {"recursive, full path below the target",
       {"-o", "out", "-r", "site"},
       under(full, {&top, &below}),
       5},
      {"parent: the folder's name, then the path below it",
       {"-o", "out", "-r", "-s", "parent", "site"},
       under("site/", {&top, &below}),
       5},
      {"flat behaves as parent in a folder run",
       {"--output", "out", "--recursive", "--structure", "flat", "./sub/../site"},
       under("site/", {&top, &below}),
       5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(tree_.Path("out"));
    const CliResult result = RunCli(c.args, tree_.root());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "") << "a FIFO and a folder named like a page pass without a word";
    EXPECT_EQ(result.out, ScriptsSummary(c.scripts));
    EXPECT_EQ(tree_.Files("out"), c.expected);
  }
  EXPECT_EQ(tree_.Read("site/a.htm"), ScriptPage("a")) << "sources stay as they were";
}

TEST_F(FolderRunTest, TargetInsideTheTreeDoesNotFeedTheRun) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const CliResult result = RunCli({"-r", "-o", "site/out", "-s", "parent", "site"}, tree_.root());
    EXPECT_EQ(result.status, 0);
    // The second run finds the first run's output, already clean.
    EXPECT_EQ(result.out, ScriptsSummary(5));
  }
  EXPECT_EQ(tree_.Read("site/out/site/a.htm"), CleanedScriptPage("a"));
  EXPECT_EQ(tree_.Read("site/out/site/out/site/a.htm"), CleanedScriptPage("a"));
  EXPECT_FALSE(tree_.Exists("site/out/site/out/site/out"));
}

TEST_F(FolderRunTest, PageThatCannotBeWrittenIsNamedAndTheRunGoesOn) {
  // A folder stands where the cleaned a.htm should go.
  std::filesystem::create_directories(tree_.Path("out/site/a.htm"));
  const CliResult result = RunCli({"-o", "out", "-s", "parent", "site"}, tree_.root());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err.rfind("quillmere-cli: " + tree_.Path("out/site/a.htm") +
                                 ": cannot write the cleaned page: ",
                             0),
            0u)
      << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
  EXPECT_EQ(tree_.Read("out/site/plain.htm"), kCleanedPlainPage);
  EXPECT_EQ(tree_.Read("out/site/link.htm"), CleanedScriptPage("a"));
}

TEST_F(FolderRunTest, FolderWithoutPagesDoesNothing) {
  tree_.Write("empty/readme.txt", "x");
  const CliResult result = RunCli({"-o", "out", "-r", "empty"}, tree_.root());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, ScriptsSummary(0));
  EXPECT_FALSE(tree_.Exists("out"));
}

}  // namespace
}  // namespace quillmere::test
