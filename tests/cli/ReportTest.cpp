// What a batch run reports: names of changed pages for scripts (--list),
// JSON Lines (--json), and the summary of a run.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

// Each test gets a new tree of three pages: a.htm loses one script, plain.htm loses nothing, and
// m.htm loses one block of each kind. A full run therefore cleans 2 of 3 pages and removes 2
// scripts, 1 iframe and 1 comment.
class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_tree.write("site/a.htm", scriptPage("a"));
    m_tree.write("site/plain.htm", kPlainPage);
    m_tree.write("site/m.htm", kMixedPage);
  }
  TempTree m_tree;
};

// The cases share one tree, so their order matters: the only one that writes, with -i, stands
// last. Put earlier, it would leave a.htm with nothing to remove and the dry runs would no longer
// list it.
TEST_F(ReportTest, ListNamesOnlyThePagesThatChange) {
  // The name holds a real line break and one backslash, the two characters that the escaped
  // listing has to keep apart.
  m_tree.write("site/new\nline\\.htm", kMixedPage);
  const struct {
    const char* name;
    std::vector<std::string> args;
    // Names that end in NUL are built with an explicit length, as a plain literal would be cut at
    // the NUL: "site/m.htm" is 10 bytes and the NUL makes 11.
    std::string out;
  } cases[] = {
      {"a dry run: would change",
       {"-n", "-l", "site/a.htm", "site/plain.htm", "site/m.htm"},
       "site/a.htm\nsite/m.htm\n"},
      {"with -0 the names end in NUL",
       {"-n", "-l", "-0", "site/plain.htm", "site/m.htm"},
       std::string("site/m.htm\0", 11)},
      {"with -0 a name is its raw bytes, line break and backslash too, as xargs -0 reads it",
       {"-n", "-l", "-0", "site/new\nline\\.htm"},
       std::string("site/new\nline\\.htm\0", 19)},
      {"without -0 a line break in a name is shown escaped",
       {"-n", "-l", "site/new\nline\\.htm"},
       "site/new\\nline\\\\.htm\n"},
      {"what changes with the kinds chosen",
       {"-n", "--list", "-m", "iframes", "site/a.htm", "site/m.htm"},
       "site/m.htm\n"},
      {"a folder's pages by the folder as typed, as find and fd print them",
       {"-n", "-l", "./site/"},
       "./site/a.htm\n./site/m.htm\n./site/new\\nline\\\\.htm\n"},
      {"a real run: changed", {"-i", "-l", "site/plain.htm", "site/a.htm"}, "site/a.htm\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult result = runCli(c.args, m_tree.root());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.out) << "nothing but the names";
    EXPECT_EQ(result.err, "");
  }
  // Shows that the last case really wrote the page and did not just list it.
  EXPECT_EQ(m_tree.read("site/a.htm"), cleanedScriptPage("a"));
}

// Each line through a JSON parser of its own, written back as one plain line
// per object: "page NAME OUTPUT changed=1 scripts=1 iframes=0 comments=0
// error=..." or "summary pages=3 ...".
std::string throughJq(const std::string& jsonLines, const TempTree& tree) {
  // The text goes through a file, so its quotes and backslashes never meet the shell. The file
  // lies beside "site" and not in it, so later runs on that folder do not see it; a second call
  // overwrites it.
  tree.write("lines.json", jsonLines);
  // In jq, // supplies "-" where a field is null or absent. The removed counts are listed from
  // whatever keys the object has, so a kind that was not chosen shows by its absence.
  const std::string filter =
      "if .type == \"page\" then \"page \\(.name) \\(.output // \"-\") changed=\\(.changed) "
      "\\(.removed | to_entries | map(\"\\(.key)=\\(.value)\") | join(\" \")) "
      "error=\\(.error // \"-\")\" else \"summary pages=\\(.pages) cleaned=\\(.cleaned) "
      "unchanged=\\(.unchanged) failed=\\(.failed) \\(.removed | to_entries | "
      "map(\"\\(.key)=\\(.value)\") | join(\" \")) dry_run=\\(.dry_run)\" end";
  // The filter sits in single quotes and must contain none itself. Error output joins the normal
  // output, so a parse error appears in the failure message.
  const std::string command = "jq -r '" + filter + "' " + tree.path("lines.json") + " 2>&1";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    // pclose waits for jq and gives its exit status, which is not 0 when a line is not valid JSON.
    EXPECT_EQ(::pclose(pipe), 0) << out;
  }
  return out;
}

TEST_F(ReportTest, JsonLinesHoldWhatVerboseSays) {
  // A shell reports a command it cannot find with a status other than 0, so a machine without jq
  // skips the test.
  if (std::system("jq --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "jq is not installed";
  const std::string out = "out/site/";  // as given, as -v names it
  const CliResult json =
      runCli({"--json", "-o", "out", "site/a.htm", "site/plain.htm", "site/gone.htm", "site/m.htm"},
             m_tree.root());
  // The missing page alone makes the status 1; the pages after it are still cleaned and reported.
  EXPECT_EQ(json.status, 1);
  // The missing page has no output, hence the "-", and it counts among the 4 pages: 2 cleaned + 1
  // unchanged + 1 failed. The 2 scripts come from a.htm and m.htm.
  EXPECT_EQ(throughJq(json.out, m_tree),
            "page site/a.htm " + out +
                "a.htm changed=true scripts=1 iframes=0 comments=0 error=-\n" +
                "page site/plain.htm " + out +
                "plain.htm changed=false scripts=0 iframes=0 comments=0 error=-\n"
                "page site/gone.htm - changed=false scripts=0 iframes=0 comments=0 "
                "error=site/gone.htm: passed over: no such file\n"
                "page site/m.htm " +
                out +
                "m.htm changed=true scripts=1 iframes=1 comments=1 error=-\n"
                "summary pages=4 cleaned=2 unchanged=1 failed=1 scripts=2 iframes=1 comments=1 "
                "dry_run=false\n");

  // The counts are those of -v, the kinds those chosen.
  const CliResult dry = runCli({"--json", "-n", "-m", "comments,scripts", "site"}, m_tree.root());
  EXPECT_EQ(dry.status, 0);
  const std::string site = "site/";
  EXPECT_EQ(throughJq(dry.out, m_tree),
            "page " + site + "a.htm " + site + "a.htm changed=true scripts=1 comments=0 error=-\n" +
                "page " + site + "m.htm " + site +
                "m.htm changed=true scripts=1 comments=1 error=-\n" + "page " + site +
                "plain.htm " + site + "plain.htm changed=false scripts=0 comments=0 error=-\n" +
                "summary pages=3 cleaned=2 unchanged=1 failed=0 scripts=2 comments=1 "
                "dry_run=true\n");
  // The same run with -v in place of --json has to give the same counts for m.htm.
  const CliResult verbose = runCli({"-v", "-n", "-m", "comments,scripts", "site"}, m_tree.root());
  EXPECT_NE(verbose.out.find(site + "m.htm: would remove 1 script, 1 comment\n"), std::string::npos)
      << verbose.out;
}

// A name is bytes; JSON strings are Unicode. A name that is not UTF-8 gets
// U+FFFD in its string and its exact bytes in base64 beside it.
TEST_F(ReportTest, NamesThatAreNotUtf8StillGiveValidJson) {
  if (std::system("jq --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "jq is not installed";
  // The byte e9 followed by a dot is not valid UTF-8, so this name needs the base64 field.
  m_tree.write("caf\xe9.htm", scriptPage("c"));
  // This name is valid UTF-8, so it gets no base64 field, but its line break and its quote both
  // have to be escaped in the JSON string.
  m_tree.write("\xc3\xa9t\xc3\xa9\n\".htm", scriptPage("e"));
  const CliResult result =
      runCli({"--json", "-n", "caf\xe9.htm", "\xc3\xa9t\xc3\xa9\n\".htm"}, m_tree.root());
  EXPECT_EQ(result.status, 0) << result.err;
  m_tree.write("names.json", result.out);
  // select drops the summary line. Each page gives its name and its base64 form, or "-" where
  // there is none.
  const std::string command =
      "jq -r 'select(.type == \"page\") | \"\\(.name)|\\(.name_base64 // "
      "\"-\")\"' " +
      m_tree.path("names.json");
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << result.out;
  }
  // "caf\xe9.htm" in base64 is Y2Fm6S5odG0=.
  EXPECT_EQ(out, "caf\xef\xbf\xbd.htm|Y2Fm6S5odG0=\n\xc3\xa9t\xc3\xa9\n\".htm|-\n");
}

// The real run writes to "out" and leaves "site" alone, so the dry run after it finds the same
// pages to clean. With one kind chosen the dry run's summary names only that kind.
TEST_F(ReportTest, SummaryCountsPagesAndSaysWhenItIsADryRun) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {"a real run",
       {"-o", "out", "site"},
       "3 pages: 2 cleaned, 1 unchanged, 0 failed; "
       "Script removed: 2; IFrame removed: 1; "
       "Comment removed: 1\n"},
      {"a dry run",
       {"-n", "site"},
       "3 pages: 2 would be cleaned, 1 unchanged, 0 failed; would "
       "remove 2 scripts, 1 inline frame, 1 comment\n"},
      {"one page",
       {"-n", "-m", "comments", "site/m.htm"},
       "1 page: 1 would be cleaned, 0 unchanged, 0 failed; would remove 1 comment\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult result = runCli(c.args, m_tree.root());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
  }
}

// A file that could not be copied is named as a file, not a page, and
// counted; so is a folder that could not be read. The exit status and the
// counts agree in every format.
TEST_F(ReportTest, FileNotCopiedIsCountedAndNamed) {
  m_tree.write("site/ok.css", "p{}");
  m_tree.write("site/style.css", "body{}");
  fs::create_directories(m_tree.path("out/site/style.css"));  // a folder where the copy should go
  // The system's own reason follows this text and is not compared, so the checks below look for a
  // beginning or a part.
  const std::string copyFailure = "out/site/style.css: cannot write the copy: ";

  const CliResult json = runCli({"--json", "-o", "out", "--copy-others", "site"}, m_tree.root());
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(json.err.rfind("quillmere-cli: " + copyFailure, 0), 0u) << json.err;
  // Compared as raw text and not through jq, which fixes the order of the keys and lets the test
  // run where jq is missing.
  EXPECT_NE(json.out.find("{\"type\":\"copy\",\"name\":\"site/ok.css\","
                          "\"output\":\"out/site/ok.css\",\"error\":null}\n"),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("{\"type\":\"copy\",\"name\":\"site/style.css\","
                          "\"output\":\"out/site/style.css\",\"error\":\"" +
                          copyFailure),
            std::string::npos)
      << json.out;
  // "failed" counts pages only and stays 0; the lost file shows in "not_copied" and in the exit
  // status.
  EXPECT_NE(json.out.find("\"failed\":0,\"removed\":{\"scripts\":2,\"iframes\":1,"
                          "\"comments\":1},\"copied\":1,\"not_copied\":1,"),
            std::string::npos)
      << json.out;

  // This second run meets the output of the first: the pages and ok.css are written again and
  // counted again, and style.css is still blocked by the folder.
  const CliResult text = runCli({"-o", "out", "--copy-others", "site"}, m_tree.root());
  EXPECT_EQ(text.status, 1);
  EXPECT_EQ(text.out,
            "3 pages: 2 cleaned, 1 unchanged, 0 failed; 1 other file copied, 1 not copied; "
            "Script removed: 2; IFrame removed: 1; Comment removed: 1\n");
}

TEST_F(ReportTest, UnreadFolderIsCountedAndNamed) {
  // Root reads any folder, whatever its mode.
  if (::geteuid() == 0) GTEST_SKIP() << "as root no folder is unreadable";
  m_tree.write("site/private/p.htm", scriptPage("p"));
  // With mode 0 the folder can be neither listed nor entered, so p.htm in it is never found. The
  // mode is put back right after the run, before the checks, so the tree can be removed when the
  // test ends.
  ASSERT_EQ(::chmod(m_tree.path("site/private").c_str(), 0), 0);
  const CliResult unread = runCli({"--json", "-n", "-r", "site"}, m_tree.root());
  ::chmod(m_tree.path("site/private").c_str(), 0755);
  EXPECT_EQ(unread.status, 1);
  const std::string folderFailure = "site/private: cannot read the folder: Permission denied";
  // The whole of standard error is compared, so the failure is reported once, and the JSON line
  // below carries the same text.
  EXPECT_EQ(unread.err, "quillmere-cli: " + folderFailure + "\n");
  EXPECT_NE(unread.out.find("{\"type\":\"folder\",\"name\":\"site/private\",\"error\":\"" +
                            folderFailure + "\"}\n"),
            std::string::npos)
      << unread.out;
  EXPECT_NE(unread.out.find("\"folders_unread\":1,"), std::string::npos) << unread.out;
}

}  // namespace
}  // namespace quillmere::test
