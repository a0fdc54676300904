// --seal, --offline, --unwrap-noscript and --protect-styles, through the real
// program: into a destination, in place and as a filter.
#include <gtest/gtest.h>

#include "core/seal/ContentPolicy.h"
#include "support/CliRunner.h"
#include "support/TempTree.h"

namespace quillmere::test {
namespace {

const std::string kPage =
    "<!DOCTYPE html>\n<head><style><!-- a{} --></style></head>\n"
    "<body onload=\"go()\"><a href=\"javascript:x\">a</a><style><!-- b{} --></style>\n"
    "<noscript><img src=\"p.png\"></noscript><link rel=preconnect href=\"https://cdn\">\n";

std::string after(std::string_view doctype, Sealing level, std::string_view rest) {
  return std::string(doctype) + std::string(policyTag(level)) + std::string(rest);
}

TEST(SealOptionsTest, EachLevelThroughTheFilter) {
  const struct {
    const char* name;
    std::vector<std::string> options;
    std::string expected;
  } cases[] = {
      {"no option: handlers stay, every style block keeps its comments",
       {},
       "<!DOCTYPE html>\n<head><style><!-- a{} --></style></head>\n<body onload=\"go()\"><a "
       "href=\"javascript:x\">a</a><style><!-- b{} --></style>\n<link rel=preconnect "
       "href=\"https://cdn\">\n"},
      {"the earlier style rule empties the second block",
       {"--protect-styles", "head"},
       "<!DOCTYPE html>\n<head><style><!-- a{} --></style></head>\n<body onload=\"go()\"><a "
       "href=\"javascript:x\">a</a><style></style>\n<link rel=preconnect href=\"https://cdn\">\n"},
      {"sealed",
       {"--seal"},
       after("<!DOCTYPE html>\n<head>", Sealing::Sealed,
             "<style><!-- a{} --></style></head>\n<body><a href=\"#\">a</a><style><!-- b{} "
             "--></style>\n<link rel=preconnect href=\"https://cdn\">\n")},
      {"offline, noscript unwrapped",
       {"--offline", "--unwrap-noscript"},
       after("<!DOCTYPE html>\n<head>", Sealing::Offline,
             "<style><!-- a{} --></style></head>\n<body><a href=\"#\">a</a><style><!-- b{} "
             "--></style>\n<img src=\"p.png\">\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CliCall call;
    call.args = c.options;
    call.args.insert(call.args.end(), {"-q", "-"});
    call.input = kPage;
    const CliResult result = runCli(call);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, c.expected);
  }
}

// A page that loses no block is still rewritten in place when sealing
// changes it, and left alone once it is sealed.
TEST(SealOptionsTest, InPlaceRewritesPagesThatOnlySealingChanges) {
  TempTree tree;
  tree.write("site/a.htm", "<p onclick=x>a</p>\n");
  CliResult result = runCli({"-q", "-i", "--seal", "site"}, tree.root());
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string sealed = std::string(policyTag(Sealing::Sealed)) + "<p>a</p>\n";
  EXPECT_EQ(tree.read("site/a.htm"), sealed);
  // --list names the pages that changed: this one no longer does.
  result = runCli({"-q", "-i", "-l", "--seal", "site"}, tree.root());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(tree.read("site/a.htm"), sealed);
  tree.write("site/b.htm", "<p>b</p>\n");
  result = runCli({"-q", "-i", "-l", "--seal", "site"}, tree.root());
  EXPECT_EQ(result.out, "site/b.htm\n");
}

TEST(SealOptionsTest, UnwrapWithoutSealingIsAUsageError) {
  const CliResult result = runCli({"--unwrap-noscript", "-"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("--unwrap-noscript: only with --seal or --offline"), std::string::npos)
      << result.err;
}

}  // namespace
}  // namespace quillmere::test
