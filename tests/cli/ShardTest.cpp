// --shard K/N: tasks that split a run between them write, together, exactly
// what the whole run writes, each entry once.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "Pages.h"
#include "support/CliRunner.h"
#include "support/WarcFixtures.h"

namespace quillmere::test {
namespace {

using Lines = std::vector<std::string>;

// The -v lines of a run, the summary left out, with the tree's own folder
// written as ROOT so that runs in two trees compare.
Lines pageLines(const std::string& out, const std::string& root) {
  Lines lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.find(" pages: ") != std::string::npos || line.find(" page: ") != std::string::npos) {
      continue;
    }
    for (std::size_t at; (at = line.find(root)) != std::string::npos;) {
      line.replace(at, root.size(), "ROOT");
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.begin(), more.begin(), more.end());
  return args;
}

// The sample site with web archives beside its pages, one of them broken.
void makeTree(const TempTree& tree) {
  makeSite(tree);
  const std::string info = warcRecord(
      {{"WARC-Type", "warcinfo"}, {"WARC-Date", "2024-05-01T09:00:00Z"}}, "software: x\r\n");
  const std::string page = htmlResponseRecord(
      "<urn:uuid:p>", "http://a/", {{"Content-Type", "text/html"}}, "<p>a</p><script>s()</script>");
  tree.write("site/crawl.warc", info + page);
  tree.write("site/sub/crawl.warc.gz", gzip(info) + gzip(page));
  tree.write("site/sub/broken.warc", page.substr(0, page.size() / 2));
  tree.write("list.txt",
             "site/a.htm\nsite/crawl.warc\nsite/sub/b.html\nsite/missing.htm\n./site/a.htm\n"
             "site/sub/crawl.warc.gz\nsite/sub/../plain.htm\nsite/sub/broken.warc\n"
             "site/sub/deep/c.HTM\n");
}

TEST(ShardTest, SharesTogetherWriteWhatOneRunWrites) {
  const struct {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"a folder tree into a destination", {"-r", "-o", "out", "site"}},
      {"a list of pages and archives, a page twice, one missing, one archive broken",
       {"--files-from", "list.txt", "-o", "out"}},
      {"the archives of a folder tree", {"-r", "--archives", "-o", "out", "site"}},
      {"with the other files of the folders", {"-r", "--copy-others", "-o", "out", "site"}},
      {"in place, a link and its page among them", {"-r", "-i", "site"}},
      {"a dry run", {"-r", "-n", "site", "--files-from", "list.txt"}},
  };
  for (const auto& c : cases) {
    TempTree single;
    makeTree(single);
    const CliResult whole = runCli(with(c.args, {"-v"}), single.root());
    ASSERT_NE(whole.status, 2) << whole.err;
    for (const std::uint64_t count : {1, 2, 3, 16}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(count) + " tasks");
      TempTree shared;
      makeTree(shared);
      Lines lines;
      int worst = 0;
      for (std::uint64_t index = 0; index < count; ++index) {
        const std::string shard = std::to_string(index) + "/" + std::to_string(count);
        const CliResult part = runCli(with(c.args, {"-v", "--shard", shard}), shared.root());
        EXPECT_TRUE(part.status == 0 || part.status == whole.status) << shard << ": " << part.err;
        worst = std::max(worst, part.status);
        const Lines own = pageLines(part.out, shared.root());
        lines.insert(lines.end(), own.begin(), own.end());
      }
      EXPECT_EQ(worst, whole.status);
      EXPECT_EQ(shared.files(""), single.files(""));
      Lines expected = pageLines(whole.out, single.root());
      std::sort(lines.begin(), lines.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(lines, expected);
    }
  }
}

TEST(ShardTest, TaskKTakesEveryNthEntryFromTheKth) {
  TempTree tree;
  std::string list;
  for (int i = 0; i < 7; ++i) {
    const std::string name = "p" + std::to_string(i) + ".htm";
    tree.write(name, scriptPage(name));
    list += name + "\n";
  }
  tree.write("list.txt", list);
  const struct {
    const char* shard;
    Lines pages;
  } cases[] = {
      {"0/3", {"p0.htm", "p3.htm", "p6.htm"}},
      {"1/3", {"p1.htm", "p4.htm"}},
      {"2/3", {"p2.htm", "p5.htm"}},
      {"0/1", {"p0.htm", "p1.htm", "p2.htm", "p3.htm", "p4.htm", "p5.htm", "p6.htm"}},
      {"6/10", {"p6.htm"}},
      {"9/10", {}},  // more tasks than entries: the last ones have none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shard);
    const CliResult result =
        runCli({"-n", "-v", "--shard", c.shard, "--files-from", "list.txt"}, tree.root());
    EXPECT_EQ(result.status, 0) << result.err;
    Lines names;
    for (const std::string& line : pageLines(result.out, tree.root())) {
      names.push_back(line.substr(0, line.find(':')));
    }
    EXPECT_EQ(names, c.pages);
    const int n = static_cast<int>(c.pages.size());
    EXPECT_NE(result.out.find(dryRunSummary(n, 0, 0, n)), std::string::npos) << result.out;
  }
}

// Two pages with one output in different shares: each task refuses the run
// as the whole run would, instead of two tasks writing one file.
TEST(ShardTest, EveryTaskRefusesWhatTheWholeRunRefuses) {
  TempTree tree;
  tree.write("one/a.htm", scriptPage("one"));
  tree.write("two/a.htm", scriptPage("two"));
  const std::string before = tree.snapshot();
  for (const char* shard : {"0/2", "1/2"}) {
    SCOPED_TRACE(shard);
    const CliResult result = runCli(
        {"--shard", shard, "-s", "flat", "-o", "out", "one/a.htm", "two/a.htm"}, tree.root());
    EXPECT_EQ(result.status, 2);
    for (const char* named : {"one/a.htm", "two/a.htm", "out/a.htm"}) {
      EXPECT_NE(result.err.find(named), std::string::npos) << result.err;
    }
    EXPECT_EQ(tree.snapshot(), before);
  }
}

// In place, a link to a page listed after the page cleans the same file: it
// goes with the page, so that no two tasks write one file at once.
TEST(ShardTest, OneFileListedTwiceInPlaceGoesToOneTask) {
  TempTree tree;
  makeSite(tree);
  const CliResult first =
      runCli({"-v", "--shard", "0/2", "-i", "site/a.htm", "site/link.htm"}, tree.root());
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "site/a.htm: " + scriptsSummary(1) + "site/link.htm: " + scriptsSummary(0) +
                           pagesSummary(1, 1, 0, 1));
  const CliResult second =
      runCli({"-v", "--shard", "1/2", "-i", "site/a.htm", "site/link.htm"}, tree.root());
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out, pagesSummary(0, 0, 0, 0));
  EXPECT_EQ(tree.read("site/a.htm"), cleanedScriptPage("a"));
}

}  // namespace
}  // namespace quillmere::test
