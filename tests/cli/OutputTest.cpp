// What a run prints: per-page lines, the progress bar, and the same results
// whatever the number of jobs.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/CliRunner.h"
#include "Pages.h"

namespace quillmere::test {
namespace {

TEST(OutputTest, VerboseLinesInListOrderWithEachPagesOwnCounts) {
  TempTree tree;
  MakeSite(tree);
  tree.Write("mixed.htm", kMixedPage);
  CliResult result =
      RunCli({"-v", "-o", "out", "site/sub/b.html", "mixed.htm", "site/plain.htm"}, tree.root());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "site/sub/b.html: Script removed: 1; IFrame removed: 0; Comment removed: 0\n"
            "mixed.htm: Script removed: 1; IFrame removed: 1; Comment removed: 1\n"
            "site/plain.htm: Script removed: 0; IFrame removed: 0; Comment removed: 0\n"
            "Script removed: 2; IFrame removed: 1; Comment removed: 1\n");

  result = RunCli({"-v", "-q", "-m", "comments", "-n", "mixed.htm", "site/a.htm"}, tree.root());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "mixed.htm: Comment removed: 1\nsite/a.htm: Comment removed: 0\n");

  result = RunCli({"-v", "-m", "iframes", "-n", "site"}, tree.root());
  const std::string site = tree.Path("site/");
  EXPECT_EQ(result.out, site + "a.htm: IFrame removed: 0\n" + site +
                            "link.htm: IFrame removed: 0\n" + site +
                            "plain.htm: IFrame removed: 0\nIFrame removed: 0\n");
}

TEST(OutputTest, ProgressBarOnlyWhenStandardErrorIsATerminal) {
  TempTree tree;
  MakeSite(tree);
  CliCall call;
  call.args = {"-o", "out", "-r", "site"};
  call.cwd = tree.root();
  call.errIsTerminal = true;
  CliResult result = RunCli(call);
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.err.find("100.00 %"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, ScriptsSummary(5)) << "the bar never reaches standard output";

  call.args = {"-q", "-o", "out2", "-r", "site"};
  result = RunCli(call);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "");

  call.errIsTerminal = false;
  call.args = {"-o", "out3", "-r", "site"};
  result = RunCli(call);
  EXPECT_EQ(result.err, "");
}

TEST(OutputTest, ClosedReaderEndsARunQuietly) {
  TempTree tree;
  MakeSite(tree);
  CliCall call;
  call.args = {"-v", "-o", "out", "-r", "site"};
  call.cwd = tree.root();
  call.closeOut = true;
  const CliResult result = RunCli(call);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
}

// Pages of many shapes, some sharing names in different folders, so that a
// flat run writes one output name several times; the first of those is large,
// so that a later, small one finishes first when pages are cleaned at once.
void MakeManyPages(const TempTree& tree) {
  std::string big;
  for (int i = 0; i < 200000; ++i) big += "<script>s</script><p>big</p>\n";
  tree.Write("gen/a/x.htm", big);
  tree.Write("gen/b/x.htm", ScriptPage("small"));
  const std::string pieces[] = {"<script>a</script>\n",
                                "<!-- c -->\n",
                                "<iframe src=x></iframe>\n",
                                "<p>text</p>\n",
                                "<xmp><script>kept</script></xmp>\n",
                                "<noscript>n</noscript>\r\n"};
  unsigned seed = 12345;
  for (int i = 0; i < 120; ++i) {
    std::string page;
    for (int j = 0; j < 1 + i % 7; ++j) {
      seed = seed * 1103515245u + 12345u;
      page += pieces[(seed >> 16) % 6];
    }
    const std::string folder = "gen/f" + std::to_string(i % 5) + (i % 3 ? "/g" : "");
    tree.Write(folder + "/p" + std::to_string(i % 40) + ".htm", page + std::to_string(i));
  }
}

// The names whose bytes differ, or that only one side has.
std::vector<std::string> DifferentFiles(const std::map<std::string, std::string>& a,
                                        const std::map<std::string, std::string>& b) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : a) {
    const auto other = b.find(name);
    if (other == b.end() || other->second != bytes) names.push_back(name);
  }
  for (const auto& [name, bytes] : b) {
    if (a.count(name) == 0) names.push_back(name);
  }
  return names;
}

TEST(OutputTest, JobsGiveTheFilesBytesAndTotalsOfOneJob) {
  TempTree tree;
  MakeManyPages(tree);
  std::vector<std::string> pages;
  for (const auto& [name, bytes] : tree.Files("gen")) pages.push_back("gen/" + name);
  const struct {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"folder run, full", {"-r", "gen"}},
      {"folder run, parent", {"-r", "-s", "parent", "gen"}},
      {"list run, flat: names written more than once", {"-s", "flat"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    if (args.back() != "gen") args.insert(args.end(), pages.begin(), pages.end());
    auto run = [&](const std::string& jobs) {
      std::vector<std::string> full = {"-v", "-j", jobs, "-o", "out" + jobs};
      full.insert(full.end(), args.begin(), args.end());
      return RunCli(full, tree.root());
    };
    const CliResult one = run("1");
    const CliResult four = run("4");
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(four.status, 0);
    EXPECT_EQ(four.out, one.out);
    EXPECT_EQ(four.err, one.err);
    const auto files = tree.Files("out1");
    EXPECT_FALSE(files.empty());
    EXPECT_EQ(DifferentFiles(tree.Files("out4"), files), std::vector<std::string>{});
    std::filesystem::remove_all(tree.Path("out1"));
    std::filesystem::remove_all(tree.Path("out4"));
  }
}

}  // namespace
}  // namespace quillmere::test
