// Filter mode: one page on standard input, the cleaned page on standard
// output, the result text on standard error.
#include <gtest/gtest.h>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

// Feeds one page to the tool on standard input and checks the cleaned page, the result text and
// the status separately. The lone "-" added after the options names standard input as the page,
// and no folder is set since no file is read or written. Most tests go through this helper; the
// one for a closed reader builds its own call because it must also close the output.
CliResult filter(std::vector<std::string> options, const std::string& page) {
  CliCall call;
  call.args = std::move(options);
  call.args.push_back("-");
  call.input = page;
  return runCli(call);
}

// A removed element takes its line with it, so no blank line stays between the paragraphs. The
// result text names only the kinds asked for, in a fixed order: "comments,iframes" still reports
// IFrame before Comment.
TEST(FilterModeTest, EachRemoveOption) {
  const struct {
    const char* name;
    std::vector<std::string> options;
    std::string out;
    std::string err;
  } cases[] = {
      {"all is the default",
       {},
       "<p>keep</p>\n<p>end</p>\n",
       "Script removed: 1; IFrame removed: 1; Comment removed: 1\n"},
      {"all",
       {"-m", "all"},
       "<p>keep</p>\n<p>end</p>\n",
       "Script removed: 1; IFrame removed: 1; Comment removed: 1\n"},
      {"scripts keep comments and inline frames",
       {"-m", "scripts"},
       "<p>keep</p>\n<!-- c -->\n<iframe src=x></iframe>\n<p>end</p>\n",
       "Script removed: 1\n"},
      {"iframes keep scripts and comments",
       {"--remove", "iframes"},
       "<p>keep</p>\n<script>s()</script>\n<!-- c -->\n<p>end</p>\n",
       "IFrame removed: 1\n"},
      {"comments keep scripts and inline frames",
       {"-m", "comments"},
       "<p>keep</p>\n<script>s()</script>\n<iframe src=x></iframe>\n<p>end</p>\n",
       "Comment removed: 1\n"},
      {"scripts and comments keep inline frames",
       {"-m", "scripts,comments"},
       "<p>keep</p>\n<iframe src=x></iframe>\n<p>end</p>\n",
       "Script removed: 1; Comment removed: 1\n"},
      {"kinds in any order, counts in one",
       {"-m", "comments,iframes"},
       "<p>keep</p>\n<script>s()</script>\n<p>end</p>\n",
       "IFrame removed: 1; Comment removed: 1\n"},
      {"scripts and inline frames keep comments",
       {"--remove=iframes,scripts"},
       "<p>keep</p>\n<!-- c -->\n<p>end</p>\n",
       "Script removed: 1; IFrame removed: 1\n"},
      {"a kind twice counts once, all with more is all",
       {"-m", "scripts,all,scripts"},
       "<p>keep</p>\n<p>end</p>\n",
       "Script removed: 1; IFrame removed: 1; Comment removed: 1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult result = filter(c.options, kMixedPage);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
  }
}

TEST(FilterModeTest, EachLineBreakChoice) {
  // A lone CR, two LFs and a CR LF in one page. With keep, the script goes with the first LF and
  // the comment with the CR LF; the CR after a and the LF of the blank line then meet and only
  // look like one CR LF. With crlf they still count as two line breaks, which gives
  // "a\r\n\r\nb\r\n".
  const std::string page = "a\r<script>x</script>\n\n<!--c-->\r\nb";
  const struct {
    const char* name;
    std::vector<std::string> options;
    std::string out;
  } cases[] = {
      {"keep is the default", {}, "a\r\nb"},
      {"keep", {"--line-breaks", "keep"}, "a\r\nb"},
      {"crlf", {"--line-breaks", "crlf"}, "a\r\n\r\nb\r\n"},
      {"crlf after the page",
       {"--line-breaks=crlf", "-m", "comments"},
       "a\r\n<script>x</script>\r\n\r\nb\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult result = filter(c.options, page);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.out);
  }
}

TEST(FilterModeTest, PageComesBackAsItWasWhenNothingIsRemoved) {
  // The length is given because a string built from the literal alone would end at the leading NUL
  // and be empty. The last page is really empty.
  for (const std::string& page : {std::string("a\rb\nc"), std::string("a\n\rb\r\n"),
                                  std::string("\0\xff\x80z", 4), std::string()}) {
    SCOPED_TRACE(page);
    const CliResult result = filter({}, page);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, page);
    EXPECT_EQ(result.err, "Script removed: 0; IFrame removed: 0; Comment removed: 0\n");
  }
}

// Here a last line without a break gets one, so "c" becomes "c\r\n". An empty page has no line to
// end and gets nothing. The expected length 6 is the four bytes of the page plus CR and LF.
TEST(FilterModeTest, CrLfPageGetsCrLfEvenWhenNothingIsRemoved) {
  const struct {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"lone CR, lone LF, no final break", "a\rb\nc", "a\r\nb\r\nc\r\n"},
      {"LF CR ends two lines", "a\n\rb\r\n", "a\r\n\r\nb\r\n"},
      {"NUL and high bytes pass through", std::string("\0\xff\x80z", 4),
       std::string("\0\xff\x80z\r\n", 6)},
      {"an empty page stays empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult result = filter({"--line-breaks", "crlf"}, c.in);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "Script removed: 0; IFrame removed: 0; Comment removed: 0\n");
  }
}

// The two options silence opposite halves: -n holds back the page but still reports what would be
// removed, -q holds back the report but still writes the page.
TEST(FilterModeTest, DryRunAndQuiet) {
  CliResult result = filter({"-n"}, kMixedPage);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "Script removed: 1; IFrame removed: 1; Comment removed: 1\n");

  result = filter({"-q", "-m", "scripts"}, kMixedPage);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "<p>keep</p>\n<!-- c -->\n<iframe src=x></iframe>\n<p>end</p>\n");
  EXPECT_EQ(result.err, "");
}

// Here the cleaned page is the job: a reader that went away got it cut
// short, and the pipeline must not take that for success.
TEST(FilterModeTest, ClosedReaderIsAnError) {
  // Each copy leaves 23 bytes once cleaned, so the output is 460000 bytes. That is more than the
  // 65536 a Linux pipe holds by default, so it cannot all wait in the pipe unread.
  std::string big;
  for (int i = 0; i < 20000; ++i) big += kMixedPage;
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string summary;
  } cases[] = {
      {"with the summary",
       {"-"},
       "Script removed: 20000; IFrame removed: 20000; Comment removed: 20000\n"},
      {"quiet: the error still shows", {"-q", "-"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CliCall call;
    call.args = c.args;
    call.input = big;
    call.closeOut = true;
    const CliResult result = runCli(call);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // The error comes first and the summary follows, with full counts although the page was not
    // delivered. With -q only the summary is dropped.
    EXPECT_EQ(result.err,
              "quillmere-cli: -: cannot write standard output: the reader closed it before the "
              "end (broken pipe)\n" +
                  c.summary);
  }
}

}  // namespace
}  // namespace quillmere::test
