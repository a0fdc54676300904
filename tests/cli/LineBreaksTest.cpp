// --line-breaks: pages keep their own line breaks by default, or get CR LF.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

using Files = std::map<std::string, std::string>;

// Pages in every break style, each losing one whole-line script (and its
// break) and a comment; the last line of some has no break.
const Files kPages = {
    {"lf.htm", "<p>a</p>\n<script>x</script>\n<p>b<!--c--></p>\n"},
    {"crlf.htm", "<p>a</p>\r\n<script>x</script>\r\n<p>b<!--c--></p>\r\n"},
    {"cr.htm", "<p>a</p>\r<script>x</script>\r<p>b<!--c--></p>"},
    {"mixed.htm", "<p>a</p>\r<script>x</script>\n\n<p>b<!--c--></p>\r\n\n"},
};

TEST(LineBreaksTest, EachChoiceIntoADestination) {
  const struct {
    const char* name;
    std::vector<std::string> options;
    Files expected;
  } cases[] = {
      {"keep is the default",
       {},
       {{"lf.htm", "<p>a</p>\n<p>b</p>\n"},
        {"crlf.htm", "<p>a</p>\r\n<p>b</p>\r\n"},
        {"cr.htm", "<p>a</p>\r<p>b</p>"},
        {"mixed.htm", "<p>a</p>\r\n<p>b</p>\r\n\n"}}},
      {"crlf",
       {"--line-breaks", "crlf"},
       {{"lf.htm", "<p>a</p>\r\n<p>b</p>\r\n"},
        {"crlf.htm", "<p>a</p>\r\n<p>b</p>\r\n"},
        {"cr.htm", "<p>a</p>\r\n<p>b</p>\r\n"},
        {"mixed.htm", "<p>a</p>\r\n\r\n<p>b</p>\r\n\r\n"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    for (const auto& [name, bytes] : kPages) tree.write("site/" + name, bytes);
    std::vector<std::string> args = c.options;
    for (const std::string arg : {"-q", "-o", "out", "-s", "flat", "site"}) args.push_back(arg);
    const CliResult result = runCli(args, tree.root());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(tree.files("out/site"), c.expected);
  }
}

// A page from which nothing goes is left alone in place, whatever its breaks
// and whichever breaks would be written.
TEST(LineBreaksTest, InPlaceRewritesOnlyPagesThatChanged) {
  for (const char* choice : {"keep", "crlf"}) {
    SCOPED_TRACE(choice);
    TempTree tree;
    const std::string unchanged = "<p>a</p>\r<p>b</p>\n\r<p>c</p>";
    tree.write("site/unchanged.htm", unchanged);
    tree.write("site/lf.htm", kPages.at("lf.htm"));
    struct stat before {};
    ASSERT_EQ(stat(tree.path("site/unchanged.htm").c_str(), &before), 0);
    const CliResult result = runCli({"--line-breaks", choice, "-i", "site"}, tree.root());
    EXPECT_EQ(result.status, 0) << result.err;
    struct stat after {};
    ASSERT_EQ(stat(tree.path("site/unchanged.htm").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(tree.read("site/unchanged.htm"), unchanged);
    EXPECT_EQ(tree.read("site/lf.htm"),
              std::string(choice) == "keep" ? "<p>a</p>\n<p>b</p>\n" : "<p>a</p>\r\n<p>b</p>\r\n");
  }
}

TEST(LineBreaksTest, UnknownChoiceIsAUsageError) {
  TempTree tree;
  tree.write("site/a.htm", scriptPage("a"));
  const CliResult result = runCli({"--line-breaks", "lf", "-o", "out", "site"}, tree.root());
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("--line-breaks"), std::string::npos) << result.err;
  EXPECT_FALSE(tree.exists("out"));
}

}  // namespace
}  // namespace quillmere::test
