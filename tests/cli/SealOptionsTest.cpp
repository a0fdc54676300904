// --seal, --offline, --unwrap-noscript and --protect-styles, through the real
// program: into a destination, in place and as a filter.
#include <gtest/gtest.h>

#include <sstream>

#include "core/seal/ContentPolicy.h"
#include "support/CliRunner.h"
#include "support/TempTree.h"

namespace quillmere::test {
namespace {

// Runs the command-line program on small pages and compares the pages it writes and the counts it
// reports with exact expected text. Expected pages take the policy tag from policyTag(), so the
// policy's own wording is spelled out nowhere in these tests. One test pipes kPage through
// standard input, and those that need files lay them in a fresh TempTree and run the program from
// its root. The tests share only kPage and after(), so they can run in any order.
const std::string kPage =
    "<!DOCTYPE html>\n<head><style><!-- a{} --></style></head>\n"
    "<body onload=\"go()\"><a href=\"javascript:x\">a</a><style><!-- b{} --></style>\n"
    "<noscript><img src=\"p.png\"></noscript><link rel=preconnect href=\"https://cdn\">\n";

// Puts the policy tag of the level between the two given parts. The first part is everything that
// must stay ahead of the tag, so callers pass the doctype together with the opening head tag when
// the page has one.
std::string after(std::string_view doctype, Sealing level, std::string_view rest) {
  return std::string(doctype) + std::string(policyTag(level)) + std::string(rest);
}

// Each row gives the whole output for kPage, so a byte changed anywhere fails it. Only the last
// row unwraps the noscript block and keeps its image; the other rows lose the block with its
// content. Both sealing levels drop onload and turn the javascript: link into "#", but only the
// offline level also drops the preconnect link.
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
    // The lone dash selects filter mode, in which the page comes from call.input and the result
    // goes to standard output. It follows the row's options because it stands in the place of a
    // PATH.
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
  // The page has no doctype or head, so the policy tag goes at its very start.
  const std::string sealed = std::string(policyTag(Sealing::Sealed)) + "<p>a</p>\n";
  EXPECT_EQ(tree.read("site/a.htm"), sealed);
  // --list names the pages that changed: this one no longer does.
  result = runCli({"-q", "-i", "-l", "--seal", "site"}, tree.root());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(tree.read("site/a.htm"), sealed);
  tree.write("site/b.htm", "<p>b</p>\n");
  result = runCli({"-q", "-i", "-l", "--seal", "site"}, tree.root());
  // b.htm has no handler to lose and is listed all the same, because adding the policy alone
  // changes it. The page sealed earlier stays off the list.
  EXPECT_EQ(result.out, "site/b.htm\n");
}

// What sealing took out, as -v and --json tell it for each page and in the
// summary; each page of the table alone, then all of them in one run.
TEST(SealOptionsTest, VerboseAndJsonCountWhatSealingTookOut) {
  // Lets one row start from a page that already carries the policy, which must then report 0
  // policies written.
  const std::string sealedPolicy(policyTag(Sealing::Sealed));
  // A handler counts whatever its case, quoting or lack of a value, so onclick=x, OnMouseOver='y'
  // and a bare onfocus make 3. The href with a leading blank and &#106; for the j still counts as
  // a script URL. In the plug-in row, the object and the embed make 2, and the param inside the
  // object adds nothing.
  const struct {
    const char* name;
    const char* options;  // besides -o out
    std::string page;
    const char* verbose;  // after "a.htm -> out/a.htm: ...; "
    const char* json;     // the page's "sealed" member
  } cases[] = {
      {"handlers in every quoting, one value a javascript: URL", "--seal",
       "<p onclick=x OnMouseOver='y' onfocus>a</p><a href=\" &#106;avascript:z\">b</a>\n",
       "sealed: 3 handlers, 1 script URL, 0 tags, 0 plug-ins, 1 policy written",
       R"({"handlers":3,"script_urls":1,"tags":0,"plugins":0,"policies":1})"},
      {"a refresh, a script preload and plug-ins", "--seal",
       "<meta http-equiv=Refresh content=0><link rel=modulepreload href=m.js>"
       "<object data=x><param name=a></object><embed src=y>\n",
       "sealed: 0 handlers, 0 script URLs, 2 tags, 2 plug-ins, 1 policy written",
       R"({"handlers":0,"script_urls":0,"tags":2,"plugins":2,"policies":1})"},
      {"handlers read as text count nothing", "--seal",
       "<textarea><p onclick=x></textarea><title><a href=javascript:x></title>\n",
       "sealed: 0 handlers, 0 script URLs, 0 tags, 0 plug-ins, 1 policy written",
       R"({"handlers":0,"script_urls":0,"tags":0,"plugins":0,"policies":1})"},
      {"a page sealed already: nothing to do", "--seal", sealedPolicy + "<p>a</p>\n",
       "sealed: 0 handlers, 0 script URLs, 0 tags, 0 plug-ins, 0 policies written",
       R"({"handlers":0,"script_urls":0,"tags":0,"plugins":0,"policies":0})"},
      {"offline: a remote base and a preconnect; noscript blocks unwrapped",
       "--offline --unwrap-noscript",
       "<base href=https://h/><link rel=preconnect href=//cdn><noscript><img src=a></noscript>"
       "<noscript>b</noscript>\n",
       "sealed: 0 handlers, 0 script URLs, 2 tags, 0 plug-ins, 2 noscripts unwrapped, "
       "1 policy written",
       R"({"handlers":0,"script_urls":0,"tags":2,"plugins":0,"unwrapped":2,"policies":1})"},
  };
  // Splits at white space, so "--offline --unwrap-noscript" becomes two arguments. An option value
  // that holds a blank cannot be written in this table.
  auto split = [](const char* options) {
    std::vector<std::string> words;
    std::istringstream in(options);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.write("a.htm", c.page);
    std::vector<std::string> args = split(c.options);
    args.insert(args.end(), {"-o", "out", "a.htm"});
    // The report option has to be the first argument, because the second run swaps it through
    // args.front() and leaves the rest as it was.
    args.insert(args.begin(), "-v");
    const CliResult verbose = runCli(args, tree.root());
    EXPECT_EQ(verbose.status, 0) << verbose.err;
    // Begins with the separator and ends with the line break, so that the counts must close their
    // line with nothing after them.
    const std::string counts = std::string("; ") + c.verbose + "\n";
    // The page's line, then the summary's, which for one page says the same.
    EXPECT_NE(verbose.out.find("a.htm -> out/a.htm: Script removed: 0; IFrame removed: 0; "
                               "Comment removed: 0" +
                               counts + "1 page: "),
              std::string::npos)
        << verbose.out;
    EXPECT_TRUE(verbose.out.ends_with(counts)) << verbose.out;

    args.front() = "--json";
    // Sees the same input as the run before, since -o writes to out and leaves a.htm unsealed.
    const CliResult json = runCli(args, tree.root());
    EXPECT_EQ(json.status, 0) << json.err;
    // The commas on both sides pin the member as a whole: a further count inside it, or one
    // missing, would break the match.
    const std::string member = std::string(",\"sealed\":") + c.json + ",";
    const std::size_t page = json.out.find(member);
    EXPECT_NE(page, std::string::npos) << json.out;
    // Searching from page + 1 skips the page's own member, so that a second one has to exist.
    EXPECT_NE(json.out.find(member, page + 1), std::string::npos) << json.out;  // the summary
  }
}

// a.htm gives 1 handler; b.htm gives 1 handler, 1 script URL and 1 plug-in. With a policy for each
// page the totals are 2, 1, 0, 1 and 2.
TEST(SealOptionsTest, SummaryAddsUpThePagesAndDryRunsCountToo) {
  TempTree tree;
  tree.write("site/a.htm", "<p onclick=x>a</p>\n");
  tree.write("site/b.htm", "<embed src=y><a href=javascript:x onblur=y>b</a>\n");
  const CliResult dry = runCli({"-v", "-n", "--seal", "site"}, tree.root());
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_NE(dry.out.find("site/b.htm: would remove 0 scripts, 0 inline frames, 0 comments; would "
                         "seal: 1 handler, 1 script URL, 0 tags, 1 plug-in, 1 policy written\n"),
            std::string::npos)
      << dry.out;
  EXPECT_TRUE(
      dry.out.ends_with("; would seal: 2 handlers, 1 script URL, 0 tags, 1 plug-in, "
                        "2 policies written\n"))
      << dry.out;
  // In JSON the member is called "sealed" in a dry run too, where the -v text says "would seal".
  // Both pages count as cleaned although no script, frame or comment goes.
  const CliResult json = runCli({"--json", "-n", "--seal", "site"}, tree.root());
  EXPECT_NE(json.out.find("\"type\":\"summary\",\"pages\":2,\"cleaned\":2,\"unchanged\":0,"
                          "\"failed\":0,\"removed\":{\"scripts\":0,\"iframes\":0,\"comments\":0},"
                          "\"sealed\":{\"handlers\":2,\"script_urls\":1,\"tags\":0,\"plugins\":1,"
                          "\"policies\":2},"),
            std::string::npos)
      << json.out;
  // Without a level, neither says a word of sealing.
  const CliResult plain = runCli({"-v", "--json", "-n", "site"}, tree.root());
  // Looks for the bare stem so that both "sealed" and "would seal" are caught; the page names must
  // therefore not contain it.
  EXPECT_EQ(plain.out.find("seal"), std::string::npos) << plain.out;
}

TEST(SealOptionsTest, UnwrapWithoutSealingIsAUsageError) {
  const CliResult result = runCli({"--unwrap-noscript", "-"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("--unwrap-noscript: only with --seal or --offline"), std::string::npos)
      << result.err;
}

}  // namespace
}  // namespace quillmere::test
