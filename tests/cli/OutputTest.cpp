// What a run prints: per-page lines, the progress bar, and the same results
// whatever the number of jobs.
#include <gtest/gtest.h>

#include <filesystem>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

// Each page by its name as given and where it was written, as cp -v names
// both; a dry run says what it would remove, as its summary does.
TEST(OutputTest, VerboseLinesInListOrderWithEachPagesOwnCounts) {
  TempTree tree;
  makeSite(tree);
  tree.write("mixed.htm", kMixedPage);
  CliResult result =
      runCli({"-v", "-o", "out", "site/sub/b.html", "mixed.htm", "site/plain.htm"}, tree.root());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "site/sub/b.html -> out/site/sub/b.html: "
            "Script removed: 1; IFrame removed: 0; Comment removed: 0\n"
            "mixed.htm -> out/mixed.htm: Script removed: 1; IFrame removed: 1; Comment removed: 1\n"
            "site/plain.htm -> out/site/plain.htm: "
            "Script removed: 0; IFrame removed: 0; Comment removed: 0\n"
            "3 pages: 2 cleaned, 1 unchanged, 0 failed; "
            "Script removed: 2; IFrame removed: 1; Comment removed: 1\n");

  result = runCli({"-v", "-q", "-m", "comments", "-n", "mixed.htm", "site/a.htm"}, tree.root());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "mixed.htm: would remove 1 comment\nsite/a.htm: would remove 0 comments\n");

  // The pages of a folder by the folder as typed, as find and fd print them.
  result = runCli({"-v", "-m", "iframes", "-n", "./site/"}, tree.root());
  EXPECT_EQ(result.out,
            "./site/a.htm: would remove 0 inline frames\n"
            "./site/link.htm: would remove 0 inline frames\n"
            "./site/plain.htm: would remove 0 inline frames\n"
            "3 pages: 0 would be cleaned, 3 unchanged, 0 failed; 1 passed over; "
            "would remove 0 inline frames\n");
  result = runCli({"-v", "-o", tree.path("abs"), "-s", "flat", "site/sub"}, tree.root());
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
            "site/sub/b.html -> " + tree.path("abs/sub/b.html") +
                ": Script removed: 1; IFrame removed: 0; Comment removed: 0");
}

// A name with a line break would otherwise split its line in two, and one
// with an escape sequence would reach the terminal.
TEST(OutputTest, NamesAreShownEscapedOnEveryLine) {
  TempTree tree;
  tree.write("new\nline.htm", scriptPage("n"));
  tree.write("tab\there.htm", scriptPage("t"));
  tree.write("back\\slash.htm", scriptPage("b"));
  const CliResult result = runCli({"-v", "-i", "-j", "1", "new\nline.htm", "gone\r\x1b[2J.htm",
                                   "tab\there.htm", "back\\slash.htm"},
                                  tree.root());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out,
            "new\\nline.htm: Script removed: 1; IFrame removed: 0; Comment removed: 0\n"
            "tab\\there.htm: Script removed: 1; IFrame removed: 0; Comment removed: 0\n"
            "back\\\\slash.htm: Script removed: 1; IFrame removed: 0; Comment removed: 0\n" +
                pagesSummary(3, 0, 1, 3));
  EXPECT_EQ(result.err, "quillmere-cli: gone\\r\\x1b[2J.htm: passed over: no such file\n");
  EXPECT_EQ(tree.read("new\nline.htm"), cleanedScriptPage("n"));
}

TEST(OutputTest, ProgressBarOnlyWhenStandardErrorIsATerminal) {
  TempTree tree;
  makeSite(tree);
  CliCall call;
  call.args = {"-o", "out", "-r", "site"};
  call.cwd = tree.root();
  call.errIsTerminal = true;
  CliResult result = runCli(call);
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.err.find("100.00 %"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, pagesSummary(5, 1, 0, 5, 1)) << "the bar never reaches standard output";

  call.args = {"-q", "-o", "out2", "-r", "site"};
  result = runCli(call);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "");

  call.errIsTerminal = false;
  call.args = {"-o", "out3", "-r", "site"};
  result = runCli(call);
  EXPECT_EQ(result.err, "");
}

TEST(OutputTest, ProgressBarFitsTheTerminal) {
  TempTree tree;
  makeSite(tree);
  const struct {
    const char* name;
    unsigned short columns;
    std::string term;
    bool drawn;
    std::string last;  // the last line drawn
  } cases[] = {
      {"a wide terminal", 200, "xterm", true, "[##############################] 100.00 % 7/7"},
      {"a terminal that does not tell its width is taken as 80 wide", 0, "xterm", true,
       "[##############################] 100.00 % 7/7"},
      {"a narrow terminal gets a shorter bar", 30, "xterm", true, "[##############] 100.00 % 7/7"},
      {"too narrow for a bar", 16, "xterm", true, "100.00 % 7/7"},
      {"a dumb terminal cannot redraw a line", 80, "dumb", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CliCall call;
    call.args = {"-n", "-j", "1", "-r", "site"};
    call.cwd = tree.root();
    call.errIsTerminal = true;
    call.terminalColumns = c.columns;
    call.environment = {{"TERM", c.term}};
    const CliResult result = runCli(call);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, dryRunSummary(5, 1, 0, 5, 1));
    const std::vector<std::string> lines = barLines(result.err);
    if (!c.drawn) {
      EXPECT_EQ(result.err, "");
      continue;
    }
    ASSERT_FALSE(lines.empty()) << result.err;
    // A run that took a second or more (a slow machine) shows its rate too,
    // which takes room from the bar.
    if (lines.back().find("/s") == std::string::npos) {
      EXPECT_EQ(lines.back(), c.last);
    } else {
      EXPECT_NE(lines.back().find("100.00 % 7/7"), std::string::npos) << lines.back();
    }
    const std::size_t width = c.columns != 0 ? c.columns : 80;
    for (const std::string& line : lines) EXPECT_LT(line.size(), width) << line;
  }
}

// The pages are the job, not the listing: a reader that goes away (as
// "| head" does) ends the lines, and the run still cleans every page and ends
// as it would have.
TEST(OutputTest, ClosedReaderStopsOnlyTheListing) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string written;  // the folder where every page must be cleaned
  } cases[] = {
      {"one job, into a destination",
       {"-v", "-j", "1", "-o", "out", "-s", "parent", "-r", "site"},
       "out/site"},
      {"several jobs, into a destination",
       {"-v", "-j", "4", "-o", "out", "-s", "parent", "-r", "site"},
       "out/site"},
      {"several jobs, in place", {"-v", "-j", "4", "-i", "-r", "site"}, "site"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    makeSite(tree);
    CliCall call;
    call.args = c.args;
    call.cwd = tree.root();
    call.closeOut = true;
    const CliResult result = runCli(call);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    std::map<std::string, std::string> pages = tree.files(c.written);
    pages.erase("notes.txt");
    std::map<std::string, std::string> cleaned = {
        {"a.htm", cleanedScriptPage("a")},          {"link.htm", cleanedScriptPage("a")},
        {"plain.htm", kCleanedPlainPage},           {"sub/b.html", cleanedScriptPage("b")},
        {"sub/deep/c.HTM", cleanedScriptPage("c")}, {"x.htm/d.htm", cleanedScriptPage("d")}};
    if (c.written == "site") {
      cleaned.erase("link.htm");          // still the link, to the cleaned a.htm
      cleaned["plain.htm"] = kPlainPage;  // nothing removed: not rewritten
    }
    EXPECT_EQ(pages, cleaned);
  }
}

// Pages of many shapes, some sharing names in different folders, so that a
// flat run writes one output name several times; the first of those is large,
// so that a later, small one finishes first when pages are cleaned at once.
void makeManyPages(const TempTree& tree) {
  std::string big;
  for (int i = 0; i < 200000; ++i) big += "<script>s</script><p>big</p>\n";
  tree.write("gen/a/x.htm", big);
  tree.write("gen/b/x.htm", scriptPage("small"));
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
    tree.write(folder + "/p" + std::to_string(i % 40) + ".htm", page + std::to_string(i));
  }
}

// The names whose bytes differ, or that only one side has.
std::vector<std::string> differentFiles(const std::map<std::string, std::string>& a,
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
  makeManyPages(tree);
  std::vector<std::string> pages;
  for (const auto& [name, bytes] : tree.files("gen")) pages.push_back("gen/" + name);
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {"folder run, full", {"-r", "gen"}, 0},
      {"folder run, parent", {"-r", "-s", "parent", "gen"}, 0},
      {"list run, full", {"-s", "full"}, 0},
      {"list run, flat: names shared by several pages are refused", {"-s", "flat"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    if (args.back() != "gen") args.insert(args.end(), pages.begin(), pages.end());
    auto run = [&](const std::string& jobs) {
      std::vector<std::string> full = {"-v", "-j", jobs, "-o", "out" + jobs};
      full.insert(full.end(), args.begin(), args.end());
      return runCli(full, tree.root());
    };
    const CliResult one = run("1");
    const CliResult four = run("4");
    EXPECT_EQ(one.status, c.status);
    EXPECT_EQ(four.status, c.status);
    // The lines name the outputs, which differ in their folder only.
    const auto asFour = [](std::string text) {
      for (std::size_t at = 0; (at = text.find(" out1/", at)) != std::string::npos; ++at) {
        text.replace(at, 6, " out4/");
      }
      return text;
    };
    EXPECT_EQ(four.out, asFour(one.out));
    EXPECT_EQ(four.err, asFour(one.err));
    const auto files = tree.files("out1");
    EXPECT_EQ(files.empty(), c.status != 0);
    EXPECT_EQ(differentFiles(tree.files("out4"), files), std::vector<std::string>{});
    std::filesystem::remove_all(tree.path("out1"));
    std::filesystem::remove_all(tree.path("out4"));
  }
}

}  // namespace
}  // namespace quillmere::test
