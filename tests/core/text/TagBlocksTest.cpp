#include "core/text/TagBlocks.h"

#include <gtest/gtest.h>

#include "Reference.h"

namespace quillmere {
namespace {

struct BlockCase {
  const char* name;
  std::string open, close, text, expected;
  std::int64_t count;
};

std::string crlf(std::string s) {
  std::string out;
  for (char c : s) out += c == '~' ? std::string("\r\n") : std::string(1, c);
  return out;
}

class RemoveTagBlocksTable : public ::testing::TestWithParam<BlockCase> {};

TEST_P(RemoveTagBlocksTable, RemovesAndCounts) {
  const BlockCase& c = GetParam();
  std::string text = c.text;
  EXPECT_EQ(removeTagBlocks(c.open, c.close, text), c.count);
  EXPECT_EQ(text, c.expected);
  // The literal reference cleaner agrees.
  std::string literal = c.text;
  EXPECT_EQ(reference::removeTagBlocks(c.open, c.close, literal), c.count);
  EXPECT_EQ(literal, c.expected);
}

const std::string kS = "<script", kE = "</script>";

// '~' stands for CR LF.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveTagBlocksTable,
    ::testing::Values(
        BlockCase{"case_of_markers_is_ignored_text_keeps_its_own", kS, kE,
                  "A<SCRIPT type=x>f()</Script>B", "AB", 1},
        BlockCase{"block_on_its_own_line_takes_its_break", kS, kE, crlf("a~<script>x</script>~b"),
                  crlf("a~b"), 1},
        BlockCase{"space_before_block_keeps_breaks", kS, kE, crlf("a~ <script>x</script>~b"),
                  crlf("a~ ~b"), 1},
        BlockCase{"text_after_block_keeps_breaks", kS, kE, crlf("a~<script>x</script> b~"),
                  crlf("a~ b~"), 1},
        BlockCase{"block_at_start_of_text", kS, kE, crlf("<script>x</script>~b"), "b", 1},
        BlockCase{"break_of_block_ends_text", kS, kE, crlf("a~<script>x</script>~"), crlf("a~"), 1},
        BlockCase{"nothing_after_block", kS, kE, crlf("a~<script>x</script>"), crlf("a~"), 1},
        BlockCase{"unclosed_block_stays", kS, kE, "<script>x", "<script>x", 0},
        BlockCase{"closing_before_opening_is_never_touched", kS, kE, "</script>a<script>b",
                  "</script>a<script>b", 0},
        BlockCase{"no_nesting_first_close_ends_block", kS, kE,
                  "<script>a<script>b</script>c</script>", "c</script>", 1},
        BlockCase{"joined_markers_form_a_new_block", kS, kE, "<scr<script>x</script>ipt>y</script>",
                  "", 2},
        BlockCase{"closing_marker_never_overlaps_opening", "<!--", "-->", "<!-->a-->", "", 1},
        BlockCase{"blank_text_stays", kS, kE, " \r\n\r \n", " \r\n\r \n", 0},
        BlockCase{"empty_markers_remove_nothing", "", "", "<script>x</script>",
                  "<script>x</script>", 0},
        BlockCase{"lf_cr_pair_also_counts_as_two_breaks", kS, kE, "a\n<script>x</script>\n\rb",
                  "a\nb", 1},
        BlockCase{"lone_break_after_block_is_not_enough", kS, kE, "a\n<script>x</script>\nb",
                  "a\n\nb", 1},
        BlockCase{"whole_lines_in_a_row", kS, kE, crlf("a~<script>x</script>~<script>y</script>~b"),
                  crlf("a~b"), 2},
        BlockCase{"whole_line_removal_joins_no_marker_across_breaks", kS, kE,
                  crlf("<scr~<script>x</script>~ipt>y</script>z"), crlf("<scr~ipt>y</script>z"), 1},
        BlockCase{"high_bytes_are_not_folded", "<\xC4", "\xC4>", "<\xE4x\xE4><\xC4x\xC4>",
                  "<\xE4x\xE4>", 1},
        BlockCase{"nul_bytes_are_plain_bytes", kS, kE, std::string("a\0<script>\0</script>\0b", 22),
                  std::string("a\0\0b", 4), 1},
        BlockCase{"many_blocks_in_a_row", kS, kE,
                  "<script>1</script><script>2</script>x<SCRIPT>3</SCRIPT>", "x", 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Pages dense in blocks are taken 64 bytes of marker places at a time, the
// blocks of each paired at once; where a marker lies inside another, inside
// the line break after a block, or at the place of the other marker, the
// pairing would differ from the search, which has to take over there. Each
// pattern is repeated well past 64 bytes, after fillers that move it across
// the steps, with and without other bytes between the repeats.
TEST(RemoveTagBlocks, DenseBlocksAgreeWithTheReference) {
  const struct {
    const char* name;
    std::string open, close, unit;
  } patterns[] = {
      {"blocks_in_a_row", kS, kE, "<script>x</script>"},
      {"blocks_between_text", kS, kE, "ab<script>x</script>cd"},
      {"whole_lines", kS, kE, "<script>x</script>\r\n"},
      {"whole_lines_lf", kS, kE, "<script>x</script>\n\n"},
      {"lines_of_text_and_blocks", kS, kE, "t\n<script>x</script>\r\n"},
      {"nested_openings", kS, kE, "<script>a<script>b</script>c"},
      {"closings_before_openings", kS, kE, "</script>a<script>b"},
      {"long_blocks", kS, kE, "<script>" + std::string(90, 'x') + "</script>y"},
      {"joined_heads", kS, kE, "<scr<script>x</script>ipt>"},
      {"closing_inside_opening", "<!--", "-->", "<!-->a-->"},
      {"closing_inside_opening_twice", "<!--", "-->", "<!--->b--->"},
      {"opening_inside_closing", "->", "-->", "->x-->"},
      {"opening_in_the_break_after", "\n<", ">", "\n\n<a>\n"},
      {"both_at_one_place", "<a", "<a>", "<a>x<a>y<a "},
      {"uppercase", kS, kE, "<SCRIPT>x</Script>z"},
  };
  for (const auto& pattern : patterns) {
    SCOPED_TRACE(pattern.name);
    for (std::size_t filler = 0; filler < 70; filler += 3) {
      SCOPED_TRACE(filler);
      for (const char* between : {"", "k", "\r\n"}) {
        std::string text(filler, 'f');
        for (int i = 0; i < 40; ++i) text += pattern.unit + between;
        std::string ours = text, literal = text;
        const std::int64_t count = removeTagBlocks(pattern.open, pattern.close, ours);
        ASSERT_EQ(count, reference::removeTagBlocks(pattern.open, pattern.close, literal));
        ASSERT_EQ(ours, literal);
      }
    }
  }
}

TEST(MakeTag, BuildsMarkersFromName) {
  EXPECT_EQ(makeTag("script", true), "<script");
  EXPECT_EQ(makeTag("script", false), "</script>");
  EXPECT_EQ(makeTag("", true), "");
  EXPECT_EQ(makeTag("", false), "");
}

TEST(IsWholeLineBlock, NeedsLineStartAndTwoBreaks) {
  // text: "a\r\n<b>\r\n": block <b> at 4..6, closing marker "b>" of length 2 at 5.
  const std::string t = "a\r\n<b>\r\n";
  EXPECT_TRUE(isWholeLineBlock(4, 5, 2, t));
  EXPECT_FALSE(isWholeLineBlock(0, 5, 2, t));              // no opening
  EXPECT_FALSE(isWholeLineBlock(6, 5, 2, t));              // opening after closing
  EXPECT_FALSE(isWholeLineBlock(4, 5, 2, "a\r\n<b>\r"));   // one byte short
  EXPECT_FALSE(isWholeLineBlock(4, 5, 2, "a\r <b>\r\n"));  // not at a line start
  EXPECT_TRUE(isWholeLineBlock(1, 2, 2, "<b>\n\n"));       // at position 1
}

// A page of a million blocks must cost about as much as a few copies of it.
TEST(RemoveTagBlocks, MillionBlocksInLinearTime) {
  std::string text;
  for (int i = 0; i < 1000000; ++i) text += "<script>x</script>";
  text += "end";
  EXPECT_EQ(removeTagBlocks(kS, kE, text), 1000000);
  EXPECT_EQ(text, "end");
}

// Every removal forms a new opening marker across its join: the worst case for
// resuming the search at the join.
TEST(RemoveTagBlocks, NestedJoinsInLinearTime) {
  const int n = 200000;
  std::string text;
  for (int i = 0; i < n; ++i) text += "<scr";
  text += "<script></script>";
  for (int i = 0; i < n; ++i) text += "ipt></script>";
  EXPECT_EQ(removeTagBlocks(kS, kE, text), n + 1);
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace quillmere
