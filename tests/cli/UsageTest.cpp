// Usage errors: status 2, one line on standard error, nothing written.
#include <gtest/gtest.h>

#include <algorithm>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

TEST(UsageTest, RefusedCommandLines) {
  TempTree tree;
  MakeSite(tree);
  tree.Write("notes.txt", "x");
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* says;  // a part of the message
  } cases[] = {
      {"nothing to do", {}, "nothing to do"},
      {"unknown option", {"--frobnicate", "-o", "out", "site"}, "--frobnicate"},
      {"unknown remove option", {"-m", "styles", "-o", "out", "site"}, "styles"},
      {"unknown kind among known ones", {"-m", "scripts,style", "-o", "out", "site"}, "\"style\""},
      {"empty kind", {"-m", "scripts,", "-o", "out", "site"}, "empty kind"},
      {"kinds in capitals", {"-m", "Scripts", "-o", "out", "site"}, "Scripts"},
      {"unknown structure", {"-s", "deep", "-o", "out", "site"}, "deep"},
      {"no jobs", {"-j", "0", "-o", "out", "site"}, "--jobs"},
      {"no destination", {"site"}, "no destination"},
      {"both destinations", {"-o", "out", "-i", "site"}, "exclude each other"},
      {"a blank output folder", {"-o", " ", "site"}, "blank"},
      {"an output folder that is a file", {"-o", "notes.txt", "site"}, "notes.txt"},
      {"a folder that does not exist", {"-o", "out", "nosuch"}, "nosuch: no such folder"},
      {"a file that is not a page", {"-o", "out", "notes.txt"}, "notes.txt: not a page"},
      {"a folder among pages", {"-o", "out", "site/a.htm", "site"}, "site: a folder"},
      {"a missing non-page among pages", {"-o", "out", "site/a.htm", "a.txt"}, "a.txt"},
      {"recursive with pages", {"-r", "-o", "out", "site/a.htm"}, "--recursive"},
      {"structure in place", {"-s", "flat", "-i", "site"}, "--structure"},
      {"standard input among pages", {"-", "site/a.htm"}, "only PATH"},
      {"output in filter mode", {"-o", "out", "-"}, "--output"},
      {"in place in filter mode", {"-i", "-"}, "--in-place"},
      {"recursive in filter mode", {"-r", "-"}, "--recursive"},
  };
  const std::string before = tree.Snapshot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult result = RunCli(c.args, tree.root());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("quillmere-cli: ", 0), 0u) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_EQ(tree.Snapshot(), before);
  }
}

TEST(UsageTest, UnknownKindNamesTheOptionAndTheValidKinds) {
  const CliResult result = RunCli({"-m", "scripts,styles", "-"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "quillmere-cli: -m: unknown kind \"styles\"; the kinds are scripts, iframes, comments "
            "and all, several joined by commas (see --help)\n");
}

TEST(UsageTest, HelpAndVersion) {
  CliResult result = RunCli({"--version"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, std::string("quillmere-cli ") + QUILLMERE_VERSION + "\n");
  EXPECT_EQ(RunCli({"-V"}).out, result.out);

  result = RunCli({"-h"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  for (const char* option : {"--remove", "--output", "--in-place", "--structure", "--recursive",
                             "--jobs", "--dry-run", "--verbose", "--quiet", "Exit status"}) {
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace quillmere::test
