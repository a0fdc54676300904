/*
 * Runs a table of pages through CleanPage and checks both the rewritten bytes and the number of
 * blocks removed. Each row is checked twice, against the real engine and against the slow cleaner
 * from Reference.h, and both start from the same input bytes. A row on which the two cleaners
 * disagree fails at least one of the checks. A change to the cleaning rules therefore has to be
 * made in the engine, in the reference and in the table together.
 */
#include "core/CleaningPasses.h"

#include <gtest/gtest.h>

#include "Reference.h"

namespace quillmere {
namespace {

// '~' stands for CR LF in the texts below.
std::string Crlf(std::string s) {
  // Two tildes in a row give an empty line, as in "c~d~~e~". A page that needs a literal tilde, a
  // lone CR or a lone LF has to be written without this helper.
  std::string out;
  for (char c : s) out += c == '~' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// One row holds the input and its settings, then the bytes and counts they must give. Counts are
// written in the order scripts, iframes, comments, so {1, 0, 1} means one script block and one
// comment.
struct PassCase {
  const char* name;
  // Mode 0 runs all three passes, 1 the script pass, 2 the comment pass, and any other value
  // neither of these. The iframe pass runs in mode 0, or in any mode when includeIFrames is set.
  std::uint8_t mode;
  bool includeIFrames;
  std::string page;  // file bytes
  std::string expected;
  BlockCounts counts;
};

class CleanPageTable : public ::testing::TestWithParam<PassCase> {};

TEST_P(CleanPageTable, CleansAndCounts) {
  const PassCase& c = GetParam();
  // CleanPage rewrites its argument in place, so it gets a copy; c.page must keep the original
  // bytes for the reference run below.
  std::string page = c.page;
  const BlockCounts counts = CleanPage(page, RemoveSettings{c.mode, c.includeIFrames});
  EXPECT_EQ(page, c.expected);
  EXPECT_EQ(counts.scripts, c.counts.scripts);
  EXPECT_EQ(counts.iframes, c.counts.iframes);
  EXPECT_EQ(counts.comments, c.counts.comments);

  // The reference reports its counts through this out parameter and returns the page, while the
  // engine does it the other way round.
  reference::Counts literal;
  EXPECT_EQ(reference::CleanPage(c.page, c.mode, c.includeIFrames, literal), c.expected);
  // The outer parentheses are needed because the preprocessor would otherwise split the braced
  // list at its commas into extra macro arguments.
  EXPECT_EQ(literal, (reference::Counts{c.counts.scripts, c.counts.iframes, c.counts.comments}));
}

// The row name becomes the test name, so it must be unique and hold just letters, digits and
// underscores. Order matters in noscript_loses_inner_script_first: the inner script goes first and
// the noscript block second, which makes 2, where the reverse order would count 1. That block
// fills its line, so its CR LF goes too and the page ends up empty. Rows with NUL bytes pass an
// explicit length, since a plain literal would end at the first NUL: 23 bytes go in, and 7 come
// out with the added CR LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanPageTable,
    ::testing::Values(
        PassCase{"scripts_mode_takes_script_and_noscript_only",
                 1,
                 false,
                 Crlf("<script>a</script><noscript>b</noscript><!--c--><iframe x></iframe>~"),
                 Crlf("<!--c--><iframe x></iframe>~"),
                 {2, 0, 0}},
        PassCase{"noscript_loses_inner_script_first",
                 1,
                 false,
                 Crlf("<noscript><script>a</script>b</noscript>~"),
                 "",
                 {2, 0, 0}},
        PassCase{
            "scripts_in_every_closed_xmp_stay",
            1,
            false,
            Crlf("<xmp><script>a</script></xmp><script>b</script><XMP><script>c</script></XMP>~"),
            Crlf("<xmp><script>a</script></xmp><XMP><script>c</script></XMP>~"),
            {1, 0, 0}},
        PassCase{"unclosed_xmp_protects_nothing",
                 1,
                 false,
                 Crlf("<xmp><script>a</script>x~"),
                 Crlf("<xmp>x~"),
                 {1, 0, 0}},
        PassCase{"comment_in_script_stays_in_comments_mode",
                 2,
                 false,
                 Crlf("<script><!--a--></script><!--b-->x~"),
                 Crlf("<script><!--a--></script>x~"),
                 {0, 0, 1}},
        PassCase{"comment_in_script_goes_with_it_in_all_mode",
                 0,
                 false,
                 Crlf("<script><!--a--></script><!--b-->x~"),
                 Crlf("x~"),
                 {1, 0, 1}},
        PassCase{"first_head_style_protects_its_comments",
                 2,
                 false,
                 Crlf("<style><!--a--></style><!--b--></head><style><!--c--></style>~"),
                 Crlf("<style><!--a--></style></head><style></style>~"),
                 {0, 0, 2}},
        PassCase{"second_head_style_is_not_protected",
                 2,
                 false,
                 Crlf("<style>x</style><style><!--a--></style></head>~"),
                 Crlf("<style>x</style><style></style></head>~"),
                 {0, 0, 1}},
        PassCase{"no_head_end_no_protected_style",
                 2,
                 false,
                 Crlf("<style><!--a--></style>~"),
                 Crlf("<style></style>~"),
                 {0, 0, 1}},
        PassCase{"style_closing_after_head_end_is_not_protected",
                 2,
                 false,
                 Crlf("<style></head><!--a--></style>~"),
                 Crlf("<style></head></style>~"),
                 {0, 0, 1}},
        PassCase{"piece_before_head_style_skips_xmp_search",
                 2,
                 false,
                 Crlf("<xmp><!--a--></xmp><style></style></head><xmp><!--b--></xmp>~"),
                 Crlf("<xmp></xmp><style></style></head><xmp><!--b--></xmp>~"),
                 {0, 0, 1}},
        PassCase{"comment_around_script_stays",
                 2,
                 false,
                 Crlf("<!--a<script>x</script>b-->~"),
                 Crlf("<!--a<script>x</script>b-->~"),
                 {0, 0, 0}},
        PassCase{"iframe_needs_space_after_name",
                 3,
                 true,
                 Crlf("<IFRAME src=a></IFRAME><iframe></iframe><iframe~x></iframe>~"),
                 Crlf("<iframe></iframe><iframe~x></iframe>~"),
                 {0, 1, 0}},
        PassCase{"iframes_in_xmp_and_comments_are_removed",
                 0,
                 false,
                 Crlf("<xmp><iframe a></iframe></xmp><!--<iframe b></iframe>-->~"),
                 Crlf("<xmp></xmp>~"),
                 {0, 1, 1}},
        PassCase{"mode_3_without_iframes_runs_no_pass",
                 3,
                 false,
                 Crlf("<script>a</script><!--b--><iframe c></iframe>~"),
                 Crlf("<script>a</script><!--b--><iframe c></iframe>~"),
                 {0, 0, 0}},
        PassCase{"unknown_mode_behaves_as_3",
                 9,
                 true,
                 Crlf("<script>a</script><iframe c></iframe>~"),
                 Crlf("<script>a</script>~"),
                 {0, 1, 0}},
        PassCase{"whole_content_removed_gives_empty_page",
                 0,
                 false,
                 Crlf("<script>a</script>~"),
                 "",
                 {1, 0, 0}},
        PassCase{"lf_and_missing_final_break_become_crlf",
                 3,
                 false,
                 "a\nb\rc\r\nd\n\re",
                 Crlf("a~b~c~d~~e~"),
                 {0, 0, 0}},
        PassCase{"empty_file_stays_empty", 0, false, "", "", {0, 0, 0}},
        PassCase{"nul_bytes_are_kept",
                 1,
                 false,
                 std::string("a\0b\0<script>\0</script>\0", 23),
                 std::string("a\0b\0\0\r\n", 7),
                 {1, 0, 0}},
        PassCase{"block_after_protected_block_starts_its_piece",
                 1,
                 false,
                 Crlf("<xmp>a</xmp><script>x</script>~y~"),
                 Crlf("<xmp>a</xmp>y~"),
                 {1, 0, 0}},
        PassCase{"script_close_inside_xmp_does_not_close",
                 1,
                 false,
                 Crlf("<script>a<xmp></script></xmp>b</script>~"),
                 Crlf("<script>a<xmp></script></xmp>b</script>~"),
                 {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere
