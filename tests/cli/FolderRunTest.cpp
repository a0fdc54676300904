// Folder runs: the folder is searched for pages, its subfolders with -r.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Pages.h"
#include "support/CliRunner.h"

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
  const std::string whole = Full("");
  const struct {
    const char* name;
    std::vector<std::string> args;
    Files expected;
    int scripts;
    int passedOver = 1;  // fifo.htm, where the folder holds it
  } cases[] = {
      {"parent is the default: the folder's name, its own pages only",
       {"-o", "out", "site"},
       under("site/", {&top}),
       2},
      {"full: the folder's whole path",
       {"-o", "out", "-s", "full", "site"},
       under(whole, {&top}),
       2},
      {"a trailing delimiter changes nothing",
       {"-o", "out", "-s", "full", "site/"},
       under(whole, {&top}),
       2},
      {"recursive, full path below the target",
       {"-o", "out", "-r", "-s", "full", "site"},
       under(whole, {&top, &below}),
       5},
      {"parent: the folder's name, then the path below it",
       {"-o", "out", "-r", "-s", "parent", "site"},
       under("site/", {&top, &below}),
       5},
      {"flat behaves as parent in a folder run",
       {"--output", "out", "--recursive", "--structure", "flat", "./sub/../site"},
       under("site/", {&top, &below}),
       5},
      {"relative: the path from the current folder",
       {"-o", "out", "-r", "-s", "relative", "./site/sub"},
       {{"site/sub/b.html", CleanedScriptPage("b")},
        {"site/sub/deep/c.HTM", CleanedScriptPage("c")}},
       2,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(tree_.Path("out"));
    const CliResult result = RunCli(c.args, tree_.root());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "") << "a FIFO and a folder named like a page pass without a word";
    // plain.htm, when it is among them, is the one page with nothing to remove.
    const int unchanged = static_cast<int>(c.expected.size()) - c.scripts;
    EXPECT_EQ(result.out, PagesSummary(c.scripts, unchanged, 0, c.scripts, c.passedOver));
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
    EXPECT_EQ(result.out, run == 0 ? PagesSummary(5, 1, 0, 5, 1) : PagesSummary(5, 7, 0, 5, 1));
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
  EXPECT_EQ(result.err.rfind("quillmere-cli: out/site/a.htm: cannot write the cleaned page: ", 0),
            0u)
      << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
  EXPECT_EQ(tree_.Read("out/site/plain.htm"), kCleanedPlainPage);
  EXPECT_EQ(tree_.Read("out/site/link.htm"), CleanedScriptPage("a"));
}

// A destination folder that cannot be made, or that leads out of the
// destination through a link, is told once with the pages it would have
// held, not once for every page below it.
TEST_F(FolderRunTest, FolderThatFailsIsToldOnceWithItsPages) {
  const struct {
    const char* name;
    void (*setUp)(const TempTree&);
    std::string err;
  } cases[] = {
      {"a file where the folder should be",
       [](const TempTree& t) { t.Write("out/site", "a file"); },
       "out/site: cannot create the folder: "},
      {"a link out of the destination",
       [](const TempTree& t) {
         std::filesystem::create_directories(t.Path("elsewhere"));
         std::filesystem::create_directories(t.Path("out"));
         std::filesystem::create_directory_symlink("../elsewhere", t.Path("out/site"));
       },
       "out/site: the folder leads outside the destination through a symbolic link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(tree_.Path("out"));
    c.setUp(tree_);
    const CliResult result = RunCli({"-r", "-o", "out", "site"}, tree_.root());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind("quillmere-cli: " + c.err, 0), 0u) << result.err;
    EXPECT_TRUE(result.err.ends_with("; 6 pages not written\n")) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(result.out, PagesSummary(0, 0, 6, 0, 1));
  }
  EXPECT_FALSE(tree_.Exists("elsewhere/sub"));
}

TEST_F(FolderRunTest, FolderWithoutPagesSaysSo) {
  tree_.Write("empty/readme.txt", "x");
  tree_.Write("shallow/notes.txt", "x");
  tree_.Write("shallow/deep/down/p.htm", ScriptPage("p"));
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {"no page at any depth", {"-o", "out", "-r", "empty"}, "empty: no pages found\n"},
      {"no page here, and no subfolder to offer",
       {"-o", "out", "empty"},
       "empty: no pages found\n"},
      {"pages only in subfolders",
       {"-o", "out", "shallow"},
       "shallow: no pages found; add -r to include subfolders\n"},
      {"each folder of the run",
       {"-n", "shallow", "empty"},
       "shallow: no pages found; add -r to include subfolders\nempty: no pages found\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult result = RunCli(c.args, tree_.root());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(tree_.Exists("out"));
  }
  EXPECT_EQ(tree_.Read("shallow/deep/down/p.htm"), ScriptPage("p"));
}

}  // namespace
}  // namespace quillmere::test
