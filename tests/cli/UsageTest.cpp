// Usage errors: status 2, one line on standard error, nothing written.
#include <gtest/gtest.h>

#include <algorithm>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

// Feeds the program command lines it must refuse and checks status, message and untouched files,
// then the few that must succeed: repeated options, help and version. Refusals are tested in two
// ways, by a telling fragment for errors of many kinds and by the whole line for what the option
// parser reports. Tables of rows share one tree, which works because no run in them may write:
// each is either refused or a dry run.
TEST(UsageTest, RefusedCommandLines) {
  TempTree tree;
  makeSite(tree);
  tree.write("notes.txt", "x");
  // Some rows depend on how their parts combine. The suffix L turns site/a.htm into site/a.htmL,
  // which is a page name once case is ignored. The row with "scripts,style" expects the quoted
  // "style", so the message must single out the bad kind from the good one beside it.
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
      {"no jobs", {"-j", "0", "-o", "out", "site"}, "-j: expected a number from 1 to 4096"},
      {"no destination", {"site"}, "no destination"},
      {"both destinations", {"-o", "out", "-i", "site"}, "exclude each other"},
      {"a blank output folder", {"-o", " ", "site"}, "blank"},
      {"an output folder that is a file", {"-o", "notes.txt", "site"}, "notes.txt"},
      {"a folder that does not exist", {"-o", "out", "nosuch"}, "nosuch: no such folder"},
      {"a file that is not a page", {"-o", "out", "notes.txt"}, "notes.txt: not a page"},
      {"backups of pages not rewritten in place", {"--backup", "-o", "out", "site"}, "--in-place"},
      {"backups named like pages", {"-i", "-S", ".htm", "site"}, "named like pages"},
      {"backups named like pages in capitals",
       {"-i", "--suffix=L", "site/a.htm"},
       "named like pages"},
      {"backups over the pages themselves", {"-i", "--suffix=", "site"}, "suffix is empty"},
      {"no control", {"-i", "--backup=", "site"}, "control is empty"},
      {"copies of other files in place", {"-i", "--copy-others", "site"}, "--copy-others"},
      {"NUL-ended names with nothing to end", {"-0", "-o", "out", "site"}, "-0"},
      {"a list that cannot be read", {"--files-from", "nosuch.txt", "-o", "out"}, "nosuch.txt"},
      {"a blank list name", {"--files-from", " ", "-o", "out"}, "--files-from"},
      {"names and JSON at once", {"-n", "-l", "--json", "site"}, "exclude each other"},
      {"names and -v lines at once", {"-n", "-l", "-v", "site"}, "exclude each other"},
      {"a list in filter mode", {"--files-from", "x", "-"}, "--files-from"},
      {"JSON in filter mode", {"--json", "-"}, "--json"},
      {"a missing non-page among pages", {"-o", "out", "site/a.htm", "a.txt"}, "a.txt"},
      {"recursive with pages", {"-r", "-o", "out", "site/a.htm"}, "--recursive"},
      {"structure in place", {"-s", "flat", "-i", "site"}, "--structure"},
      {"standard input among pages", {"-", "site/a.htm"}, "only PATH"},
      {"output in filter mode", {"-o", "out", "-"}, "--output"},
      {"in place in filter mode", {"-i", "-"}, "--in-place"},
      {"recursive in filter mode", {"-r", "-"}, "--recursive"},
      {"a share of standard input", {"--shard", "0/2", "-"}, "--shard"},
      {"a share not of the form K/N", {"--shard", "1-4", "-o", "out", "site"}, "expected K/N"},
      {"a share of no tasks", {"--shard", "0/0", "-o", "out", "site"}, "at least 1"},
      // Slurm arrays often count from 1; the message says K counts from 0.
      {"a share past the last task",
       {"--shard", "4/4", "-o", "out", "site"},
       "--shard: got '4/4', but K counts from 0: the tasks of 4 are 0/4 to 3/4"},
      // An unset variable must not stand for the current folder.
      {"an empty PATH", {"-i", ""}, "blank PATH ''"},
      {"a PATH of blanks, a whole tree", {"-i", "-r", " \t"}, "blank PATH ' \\t'"},
      {"an empty PATH, even in a dry run", {"-n", "-r", ""}, "blank PATH"},
      {"a blank PATH among pages", {"-i", "site/a.htm", "", "site/plain.htm"}, "blank PATH"},
  };
  // Taken once for all rows, since a refused run must leave the tree as it found it. Comparing
  // inside the loop ties a stray write to the row that caused it.
  const std::string before = tree.snapshot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult result = runCli(c.args, tree.root());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the program's name.
    EXPECT_EQ(result.err.rfind("quillmere-cli: ", 0), 0u) << result.err;
    // Exactly one line break means one line, even for the PATH of a blank and a tab, whose tab has
    // to come out as \t.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    EXPECT_EQ(tree.snapshot(), before);
  }
}

// What the parser refuses is told in one line: the option as typed, what
// was wrong, what would be right.
TEST(UsageTest, ParserErrorsNameTheOptionAndWhatWouldBeRight) {
  TempTree tree;
  makeSite(tree);
  // Needed by the row that names this page and by the run after the loop. The row for -gone.HTML
  // has no such file, which shows that the hint about -- depends on the look of the name and not
  // on the file being there.
  tree.write("-dash.htm", kPlainPage);
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* message;  // after "quillmere-cli: "
  } cases[] = {
      {"a number that is no number",
       {"-j", "abc"},
       "-j: expected a number from 1 to 4096, got 'abc'"},
      {"the long spelling, joined",
       {"--jobs=5000"},
       "--jobs: expected a number from 1 to 4096, got '5000'"},
      {"a value joined to the letter", {"-j4x"}, "-j: expected a number from 1 to 4096, got '4x'"},
      {"a choice that is not one",
       {"-s", "deep"},
       "-s: expected full, parent, flat or relative, got 'deep'"},
      {"a value that would garble the line is escaped",
       {"-s", "a\nb"},
       "-s: expected full, parent, flat or relative, got 'a\\nb'"},
      {"a value missing at the end",
       {"-n", "site", "-o"},
       "-o: missing value; expected a folder name"},
      {"an empty joined value",
       {"--jobs="},
       "--jobs: missing value; expected a number from 1 to 4096"},
      {"a flag given a value", {"-q=1"}, "-q: takes no value, got '1'"},
      {"a misspelt long option",
       {"--recursiv"},
       "--recursiv: unknown option; did you mean --recursive?"},
      {"two slips, swapped letters",
       {"--dyr-rnu"},
       "--dyr-rnu: unknown option; did you mean --dry-run?"},
      {"a long option with one dash",
       {"-verbose"},
       "-verbose: unknown option; did you mean --verbose?"},
      {"a beginning shared by two",
       {"--re"},
       "--re: unknown option; did you mean --remove or --recursive?"},
      {"nothing near", {"--frobnicate"}, "--frobnicate: unknown option (see --help)"},
      {"an unknown letter among flags", {"-rz"}, "-rz: unknown option -z (see --help)"},
      {"a page whose name starts with a dash",
       {"-n", "-dash.htm"},
       "-dash.htm: unknown option; to name a page or folder that starts with a dash, put -- before "
       "it (-- -dash.htm) or write ./-dash.htm"},
      {"a name that only looks like a page",
       {"-n", "-gone.HTML"},
       "-gone.HTML: unknown option; to name a page or folder that starts with a dash, put -- "
       "before it (-- -gone.HTML) or write ./-gone.HTML"},
  };
  const std::string before = tree.snapshot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    // Adds a valid dry run, so that the row's own mistake is the only thing to complain of and
    // nothing is written should it be accepted. The row "-n site -o" is left alone, because its -o
    // must stay last to lack a value. The size is tested first, as some rows have no args[1].
    if (args.size() < 2 || args[1] != "site") args.insert(args.end(), {"-n", "site"});
    const CliResult result = runCli(args, tree.root());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string("quillmere-cli: ") + c.message + "\n");
  }
  // One comparison after the loop is enough here, as each row carries -n.
  EXPECT_EQ(tree.snapshot(), before);

  // As the hint says.
  const CliResult dashed = runCli({"-n", "-v", "--", "-dash.htm"}, tree.root());
  EXPECT_EQ(dashed.status, 0) << dashed.err;
  EXPECT_EQ(dashed.out.rfind("-dash.htm: ", 0), 0u) << dashed.out;
}

// As in GNU tools, an option given again overrides the first: a script can
// add to a command line it was handed.
TEST(UsageTest, AnOptionGivenTwiceTakesItsLastValue) {
  TempTree tree;
  // Holds one script, one inline frame and one comment, so the report shows which kinds were in
  // force.
  tree.write("a.htm", kMixedPage);
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {"the kinds to remove",
       {"-m", "scripts", "-m", "comments"},
       "a.htm: would remove 1 comment\n"},
      {"the destination",
       {"-o", "first", "--output", "second"},
       "a.htm -> second/a.htm: would remove 1 script, 1 inline frame, 1 comment\n"},
      {"the layout",
       {"-o", "out", "-s", "full", "--structure", "flat"},
       "a.htm -> out/a.htm: would remove 1 script, 1 inline frame, 1 comment\n"},
      {"the jobs, and a flag twice",
       {"-j", "2", "-j", "1", "-v"},
       "a.htm: would remove 1 script, 1 inline frame, 1 comment\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With -q and -v together the output is the page's line without a summary, which lets each row
    // compare it whole. As -n writes nothing, the rows can share the page.
    std::vector<std::string> args = {"-n", "-q", "-v"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("a.htm");
    const CliResult result = runCli(args, tree.root());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
  }
  // The help text promises this rule to users, so the two have to change together.
  EXPECT_NE(runCli({"--help"}).out.find("An option given twice takes its last value"),
            std::string::npos);
}

// The option is named as typed, -m, and only the unknown kind is quoted, not the valid one before
// it. A new kind has to be added to this expected list.
TEST(UsageTest, UnknownKindNamesTheOptionAndTheValidKinds) {
  const CliResult result = runCli({"-m", "scripts,styles", "-"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "quillmere-cli: -m: unknown kind \"styles\"; the kinds are scripts, iframes, comments "
            "and all, several joined by commas (see --help)\n");
}

TEST(UsageTest, HelpAndVersion) {
  CliResult result = runCli({"--version"});
  EXPECT_EQ(result.status, 0);
  // Compares with the version macro the test is built with, so a new version needs no change here.
  EXPECT_EQ(result.out, std::string("quillmere-cli ") + QUILLMERE_VERSION + "\n");
  EXPECT_EQ(runCli({"-V"}).out, result.out);

  result = runCli({"-h"});
  EXPECT_EQ(result.status, 0);
  // Help that was asked for goes to standard output with status 0, unlike a usage error, which
  // leaves standard output empty.
  EXPECT_EQ(result.err, "");
  // Looks for presence only, so the help may be reworded or reordered freely. The last entry is
  // the heading for the exit codes and not an option.
  for (const char* option : {"--remove", "--output", "--in-place", "--structure", "--recursive",
                             "--jobs", "--dry-run", "--verbose", "--quiet", "Exit status"}) {
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace quillmere::test
