// Folder runs: the folder is searched for pages, its subfolders with -r.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

using Files = std::map<std::string, std::string>;

// Runs the tool over a site folder and compares the files below the destination, the summary and
// the messages with what is expected. The site is built anew for each test and holds six pages,
// three at the top and three in subfolders, of which all but plain.htm have one script. The number
// of scripts is therefore also the number of pages cleaned, and the tests use it as both. Cases
// within a test share the tree, so those that write output clear the destination first.
class FolderRunTest : public ::testing::Test {
 protected:
  void SetUp() override { makeSite(m_tree); }
  // The output path of a site page under the full-path structure.
  std::string full(const std::string& relative) const {
    // The root is an absolute path; without its leading slash it can stand below out. A root of
    // /tmp/t gives tmp/t/site/a.htm for a.htm.
    return m_tree.root().substr(1) + "/site/" + relative;
  }
  TempTree m_tree;
};

TEST_F(FolderRunTest, EveryStructureMode) {
  // link.htm is expected with the content of a.htm, as a page of its own in the output.
  const Files top = {{"a.htm", cleanedScriptPage("a")},
                     {"link.htm", cleanedScriptPage("a")},
                     {"plain.htm", kCleanedPlainPage}};
  // x.htm is a folder in spite of its name, so its page d.htm is reached only with -r, and without
  // -r the folder must not be taken for a page.
  const Files below = {{"sub/b.html", cleanedScriptPage("b")},
                       {"sub/deep/c.HTM", cleanedScriptPage("c")},
                       {"x.htm/d.htm", cleanedScriptPage("d")}};
  // Joins the given maps into one and puts the prefix before each name. The parts are passed as
  // pointers, which spares copying the maps into the list.
  auto under = [](const std::string& prefix, std::initializer_list<const Files*> parts) {
    Files files;
    for (const Files* part : parts) {
      for (const auto& [name, bytes] : *part) files[prefix + name] = bytes;
    }
    return files;
  };
  // With an empty name the path ends in "/site/", ready to be put before a page's name.
  const std::string whole = full("");
  const struct {
    const char* name;
    std::vector<std::string> args;
    Files expected;
    int scripts;
    // Rows that stop before this field keep the 1; the last row starts in site/sub, where there is
    // no FIFO, and sets 0.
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
       {{"site/sub/b.html", cleanedScriptPage("b")},
        {"site/sub/deep/c.HTM", cleanedScriptPage("c")}},
       2,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole of out is compared below, so files from another structure mode must not be left in
    // it.
    std::filesystem::remove_all(m_tree.path("out"));
    const CliResult result = runCli(c.args, m_tree.root());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "") << "a FIFO and a folder named like a page pass without a word";
    // plain.htm, when it is among them, is the one page with nothing to remove.
    const int unchanged = static_cast<int>(c.expected.size()) - c.scripts;
    // Recursive runs expect six files with five scripts, so one page is unchanged; under site/sub
    // two files with two scripts leave none. The script count is passed twice, as pages cleaned
    // and as scripts removed.
    EXPECT_EQ(result.out, pagesSummary(c.scripts, unchanged, 0, c.scripts, c.passedOver));
    EXPECT_EQ(m_tree.files("out"), c.expected);
  }
  EXPECT_EQ(m_tree.read("site/a.htm"), scriptPage("a")) << "sources stay as they were";
}

// As cp -r refuses to copy a folder into itself, a destination inside the
// folder searched is never searched: a rerun does not clean or copy the
// first run's output a level deeper.
TEST_F(FolderRunTest, TargetInsideTheTreeIsNeverSearched) {
  const struct {
    const char* name;
    std::string output;
    std::vector<std::string> options;
  } cases[] = {
      {"pages only", "site/out", {}},
      {"with the other files copied", "site/out", {"--copy-others"}},
      {"named by another spelling", "./site/../site/out", {"--copy-others"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case but not between the two runs, since the second run must find the first
    // one's output in place.
    std::filesystem::remove_all(m_tree.path("site/out"));
    std::string firstSummary;
    for (int run = 0; run < 2; ++run) {
      SCOPED_TRACE(run);
      std::vector<std::string> args = {"-r", "-o", c.output, "-s", "parent"};
      args.insert(args.end(), c.options.begin(), c.options.end());
      args.push_back("site");
      const CliResult result = runCli(args, m_tree.root());
      EXPECT_EQ(result.status, 0) << result.err;
      // The rerun finds the same pages, not the first run's output too.
      if (run == 0) firstSummary = result.out;
      // The first run is compared with itself; the check counts in the second, where a searched
      // destination would raise the number of pages.
      EXPECT_EQ(result.out, firstSummary);
      EXPECT_EQ(result.out.rfind("6 pages: 5 cleaned, 1 unchanged, 0 failed; ", 0), 0u)
          << result.out;
    }
    EXPECT_EQ(m_tree.read("site/out/site/a.htm"), cleanedScriptPage("a"));
    // With the parent structure, site/out would be copied to site/out/site/out if the destination
    // were searched.
    EXPECT_FALSE(m_tree.exists("site/out/site/out"));
  }
}

TEST_F(FolderRunTest, PageThatCannotBeWrittenIsNamedAndTheRunGoesOn) {
  // A folder stands where the cleaned a.htm should go.
  std::filesystem::create_directories(m_tree.path("out/site/a.htm"));
  const CliResult result = runCli({"-o", "out", "-s", "parent", "site"}, m_tree.root());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err.rfind("quillmere-cli: out/site/a.htm: cannot write the cleaned page: ", 0),
            0u)
      << result.err;
  // One newline means one message: the page that failed is told once and no other page complains.
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
  EXPECT_EQ(m_tree.read("out/site/plain.htm"), kCleanedPlainPage);
  EXPECT_EQ(m_tree.read("out/site/link.htm"), cleanedScriptPage("a"));
}

// A destination folder that cannot be made, or that leads out of the
// destination through a link, is told once with the pages it would have
// held, not once for every page below it.
TEST_F(FolderRunTest, FolderThatFailsIsToldOnceWithItsPages) {
  const struct {
    const char* name;
    // Prepares what stands at out/site before the run, so it has to be called after out is
    // cleared.
    void (*setUp)(const TempTree&);
    std::string err;
  } cases[] = {
      {"a file where the folder should be",
       [](const TempTree& t) { t.write("out/site", "a file"); },
       "out/site: cannot create the folder: "},
      {"a link out of the destination",
       [](const TempTree& t) {
         std::filesystem::create_directories(t.path("elsewhere"));
         std::filesystem::create_directories(t.path("out"));
         // The target is resolved from out, where the link lies, and so leads to elsewhere beside
         // it. That folder exists, so writing through the link would succeed without any error
         // from the system.
         std::filesystem::create_directory_symlink("../elsewhere", t.path("out/site"));
       },
       "out/site: the folder leads outside the destination through a symbolic link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(m_tree.path("out"));
    c.setUp(m_tree);
    const CliResult result = runCli({"-r", "-o", "out", "site"}, m_tree.root());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind("quillmere-cli: " + c.err, 0), 0u) << result.err;
    EXPECT_TRUE(result.err.ends_with("; 6 pages not written\n")) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    // All six pages count as failed although only one message was printed, and the FIFO is still
    // counted as passed over.
    EXPECT_EQ(result.out, pagesSummary(0, 0, 6, 0, 1));
  }
  // Pages of site/sub written through the link would have created this folder.
  EXPECT_FALSE(m_tree.exists("elsewhere/sub"));
}

TEST_F(FolderRunTest, FolderWithoutPagesSaysSo) {
  m_tree.write("empty/readme.txt", "x");
  m_tree.write("shallow/notes.txt", "x");
  // The only page lies two levels down, so the advice to add -r depends on looking deeper than the
  // direct subfolders.
  m_tree.write("shallow/deep/down/p.htm", scriptPage("p"));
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
    const CliResult result = runCli(c.args, m_tree.root());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
    // A run that finds no page must not create its destination. This is also why the cases need no
    // clearing between them.
    EXPECT_FALSE(m_tree.exists("out"));
  }
  // The page was found only to word the advice; it must not be cleaned on the way.
  EXPECT_EQ(m_tree.read("shallow/deep/down/p.htm"), scriptPage("p"));
}

}  // namespace
}  // namespace quillmere::test
