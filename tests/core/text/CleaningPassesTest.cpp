/*
 * Cleans small pages with cleanPage and compares the text and the counts of removed blocks with
 * the values written in two tables. The first table has line breaks written as CR LF and picks
 * what to remove by mode number; the second keeps the page's own breaks and names the kinds
 * directly. Each case also goes through the reference cleaner, which must reach the same text and
 * counts, so a failure shows which of the two departs from the table.
 */
#include "core/text/CleaningPasses.h"

#include <gtest/gtest.h>

#include "Reference.h"

namespace quillmere {
namespace {

// '~' stands for CR LF in the texts below.
std::string crlf(std::string s) {
  // A literal passed here ends at its first NUL, so the NUL case gives its bytes and length
  // itself.
  std::string out;
  for (char c : s) out += c == '~' ? std::string("\r\n") : std::string(1, c);
  return out;
}

struct PassCase {
  // Becomes part of the test's name through the generator at the table's end, so it must be unique
  // and hold just letters, digits and underscores.
  const char* name;
  // 0 takes scripts, inline frames and comments, 1 scripts, 2 comments. 3 takes none of these by
  // itself, and the case with 9 holds an unknown number to the same behaviour.
  std::uint8_t mode;
  // Adds the inline frames in mode 3; mode 0 takes them even when this is false.
  bool includeIFrames;
  std::string page;  // file bytes
  // Ends in CR LF unless nothing is left, even where the page had no final break.
  std::string expected;
  // A noscript block counts among the scripts. One with a script inside gives 2, because the inner
  // script is taken first; taken from the outside in, the pair would give 1.
  BlockCounts counts;
  // Comes last and has a default, so a case that leaves it out has every closed style block
  // protected.
  StyleProtection styles = StyleProtection::AllBlocks;
};

// Shows a failing parameter by its name; without it GoogleTest would print the bytes of the
// object.
void PrintTo(const PassCase& c, std::ostream* os) {
  *os << c.name;
}

class CleanPageTable : public ::testing::TestWithParam<PassCase> {};

// The table names its passes as the reference cleaner does.
RemoveKinds kindsOf(const PassCase& c) {
  // Both cleaners get their kinds from this one mapping, so a difference between them cannot come
  // from how the mode number is read.
  const reference::Kinds kinds = reference::kindsOfMode(c.mode, c.includeIFrames);
  // Filled by position, so the order of scripts, inline frames and comments matters: all three
  // have the same type, and a swap would still compile.
  return {kinds.scripts, kinds.iframes, kinds.comments};
}

TEST_P(CleanPageTable, CleansAndCounts) {
  const PassCase& c = GetParam();
  // cleanPage rewrites its argument; the copy leaves the case's page as it was for the reference
  // below.
  std::string page = c.page;
  const BlockCounts counts =
      cleanPage(page, RemoveSettings{kindsOf(c), LineBreakMode::CrLf, c.styles});
  EXPECT_EQ(page, c.expected);
  // Compared one by one, so that a failure names the kind that was miscounted.
  EXPECT_EQ(counts.scripts, c.counts.scripts);
  EXPECT_EQ(counts.iframes, c.counts.iframes);
  EXPECT_EQ(counts.comments, c.counts.comments);

  reference::Counts literal;
  // The reference returns its text instead of changing the page, and fills in counts of its own.
  // The style choice has to be translated into the reference's type, where whatever is not
  // AllBlocks means the head's style.
  EXPECT_EQ(reference::cleanPage(c.page, reference::kindsOfMode(c.mode, c.includeIFrames),
                                 reference::Breaks::CrLf, literal,
                                 c.styles == StyleProtection::AllBlocks ? reference::Styles::All
                                                                        : reference::Styles::Head),
            c.expected);
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(literal, (reference::Counts{c.counts.scripts, c.counts.iframes, c.counts.comments}));
}

// Protects one style block at most: the first, provided it closes before the head's end tag. In
// the first case that uses it, comment a stays while b and c go, which gives a count of 2. With no
// head end, or with the style closing after it, no style is protected.
constexpr StyleProtection kHeadStyle = StyleProtection::FirstInHead;

// Protected blocks cut the page into pieces that are cleaned apart. So a comment around a style
// stays whole, its start and end lying in different pieces, and a script right after an xmp takes
// the break behind it as if it began a line. Of two overlapping blocks the one that opens first is
// kept. Inline frames go after comments, and even inside xmp: with one in an xmp and one in a
// comment their count is 1, the second having gone with its comment.
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanPageTable,
    ::testing::Values(
        PassCase{"scripts_mode_takes_script_and_noscript_only",
                 1,
                 false,
                 crlf("<script>a</script><noscript>b</noscript><!--c--><iframe x></iframe>~"),
                 crlf("<!--c--><iframe x></iframe>~"),
                 {2, 0, 0}},
        PassCase{"noscript_loses_inner_script_first",
                 1,
                 false,
                 crlf("<noscript><script>a</script>b</noscript>~"),
                 "",
                 {2, 0, 0}},
        PassCase{
            "scripts_in_every_closed_xmp_stay",
            1,
            false,
            crlf("<xmp><script>a</script></xmp><script>b</script><XMP><script>c</script></XMP>~"),
            crlf("<xmp><script>a</script></xmp><XMP><script>c</script></XMP>~"),
            {1, 0, 0}},
        PassCase{"unclosed_xmp_protects_nothing",
                 1,
                 false,
                 crlf("<xmp><script>a</script>x~"),
                 crlf("<xmp>x~"),
                 {1, 0, 0}},
        PassCase{"comment_in_script_stays_in_comments_mode",
                 2,
                 false,
                 crlf("<script><!--a--></script><!--b-->x~"),
                 crlf("<script><!--a--></script>x~"),
                 {0, 0, 1}},
        PassCase{"comment_in_script_goes_with_it_in_all_mode",
                 0,
                 false,
                 crlf("<script><!--a--></script><!--b-->x~"),
                 crlf("x~"),
                 {1, 0, 1}},
        PassCase{"first_head_style_protects_its_comments",
                 2,
                 false,
                 crlf("<style><!--a--></style><!--b--></head><style><!--c--></style>~"),
                 crlf("<style><!--a--></style></head><style></style>~"),
                 {0, 0, 2},
                 kHeadStyle},
        PassCase{"second_head_style_is_not_protected",
                 2,
                 false,
                 crlf("<style>x</style><style><!--a--></style></head>~"),
                 crlf("<style>x</style><style></style></head>~"),
                 {0, 0, 1},
                 kHeadStyle},
        PassCase{"no_head_end_no_protected_style",
                 2,
                 false,
                 crlf("<style><!--a--></style>~"),
                 crlf("<style></style>~"),
                 {0, 0, 1},
                 kHeadStyle},
        PassCase{"style_closing_after_head_end_is_not_protected",
                 2,
                 false,
                 crlf("<style></head><!--a--></style>~"),
                 crlf("<style></head></style>~"),
                 {0, 0, 1},
                 kHeadStyle},
        PassCase{"piece_before_head_style_skips_xmp_search",
                 2,
                 false,
                 crlf("<xmp><!--a--></xmp><style></style></head><xmp><!--b--></xmp>~"),
                 crlf("<xmp></xmp><style></style></head><xmp><!--b--></xmp>~"),
                 {0, 0, 1},
                 kHeadStyle},
        PassCase{"every_style_block_keeps_its_comments",
                 2,
                 false,
                 crlf("<style><!--a--></style><!--b--></head><style><!--c--></style><!--d-->~"),
                 crlf("<style><!--a--></style></head><style><!--c--></style>~"),
                 {0, 0, 2}},
        PassCase{"style_without_head_end_keeps_its_comments",
                 0,
                 false,
                 crlf("<STYLE><!--a--></Style><!--b-->x~"),
                 crlf("<STYLE><!--a--></Style>x~"),
                 {0, 0, 1}},
        PassCase{"style_opening_first_is_kept_over_script_inside_it",
                 2,
                 false,
                 crlf("<style><script></style><!--a--></script><!--b-->~"),
                 crlf("<style><script></style></script>~"),
                 {0, 0, 2}},
        PassCase{"script_opening_first_is_kept_over_style_inside_it",
                 2,
                 false,
                 crlf("<script><style></script><!--a--></style>~"),
                 crlf("<script><style></script></style>~"),
                 {0, 0, 1}},
        PassCase{"unclosed_style_protects_nothing",
                 2,
                 false,
                 crlf("<style><!--a-->~"),
                 crlf("<style>~"),
                 {0, 0, 1}},
        PassCase{"comment_around_style_stays",
                 2,
                 false,
                 crlf("<!--a<style>x</style>b-->y~"),
                 crlf("<!--a<style>x</style>b-->y~"),
                 {0, 0, 0}},
        PassCase{"comment_around_script_stays",
                 2,
                 false,
                 crlf("<!--a<script>x</script>b-->~"),
                 crlf("<!--a<script>x</script>b-->~"),
                 {0, 0, 0}},
        PassCase{"iframe_needs_space_after_name",
                 3,
                 true,
                 crlf("<IFRAME src=a></IFRAME><iframe></iframe><iframe~x></iframe>~"),
                 crlf("<iframe></iframe><iframe~x></iframe>~"),
                 {0, 1, 0}},
        PassCase{"iframes_in_xmp_and_comments_are_removed",
                 0,
                 false,
                 crlf("<xmp><iframe a></iframe></xmp><!--<iframe b></iframe>-->~"),
                 crlf("<xmp></xmp>~"),
                 {0, 1, 1}},
        PassCase{"mode_3_without_iframes_runs_no_pass",
                 3,
                 false,
                 crlf("<script>a</script><!--b--><iframe c></iframe>~"),
                 crlf("<script>a</script><!--b--><iframe c></iframe>~"),
                 {0, 0, 0}},
        PassCase{"unknown_mode_behaves_as_3",
                 9,
                 true,
                 crlf("<script>a</script><iframe c></iframe>~"),
                 crlf("<script>a</script>~"),
                 {0, 1, 0}},
        PassCase{"whole_content_removed_gives_empty_page",
                 0,
                 false,
                 crlf("<script>a</script>~"),
                 "",
                 {1, 0, 0}},
        PassCase{"lf_and_missing_final_break_become_crlf",
                 3,
                 false,
                 "a\nb\rc\r\nd\n\re",
                 crlf("a~b~c~d~~e~"),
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
                 crlf("<xmp>a</xmp><script>x</script>~y~"),
                 crlf("<xmp>a</xmp>y~"),
                 {1, 0, 0}},
        PassCase{"script_close_inside_xmp_does_not_close",
                 1,
                 false,
                 crlf("<script>a<xmp></script></xmp>b</script>~"),
                 crlf("<script>a<xmp></script></xmp>b</script>~"),
                 {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pages that keep their own line breaks: the result is the CR LF one with
// each break written as it was in the page.
struct KeptCase {
  const char* name;
  // Named directly, which allows scripts and comments to go while inline frames stay, a choice
  // none of the modes above gives.
  RemoveKinds kinds;
  // May mix all three breaks: a CR directly before an LF is one break, an LF before a CR is two.
  std::string page;
  // Gains no final break: a page that ended without one still does, unlike in the CR LF table.
  std::string expected;
  BlockCounts counts;
};

// Has to stand in the namespace of KeptCase, where GoogleTest looks for it.
void PrintTo(const KeptCase& c, std::ostream* os) {
  *os << c.name;
}

class KeptBreaksTable : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptBreaksTable, CleansAndKeepsEachBreak) {
  const KeptCase& c = GetParam();
  std::string page = c.page;
  // Works on the copy, since the reference needs the page with its breaks untouched.
  const BlockCounts counts = cleanPage(page, {c.kinds, LineBreakMode::Keep});
  EXPECT_EQ(page, c.expected);
  EXPECT_EQ(counts, c.counts);

  reference::Counts literal;
  // Neither this call nor the one above names a style choice, so both cleaners run on their
  // defaults.
  EXPECT_EQ(reference::cleanPage(c.page, {c.kinds.scripts, c.kinds.iframes, c.kinds.comments},
                                 reference::Breaks::Keep, literal),
            c.expected);
  EXPECT_EQ(literal, (reference::Counts{c.counts.scripts, c.counts.iframes, c.counts.comments}));
}

const RemoveKinds kAll{};
const RemoveKinds kScripts{true, false, false};
// Inline frames stay unless a removed block holds them: of the three in the last case, a goes with
// its script, b with its comment, and c is left, which is why their count is 0.
const RemoveKinds kScriptsAndComments{true, false, true};

// A block alone on its line takes one break with it. Breaks stay separate even when a removal
// brings them together: in comment, CR, script, LF, LF, X the script takes the first LF, leaving
// CR next to LF. Read as one CR LF, both would go with the comment and leave X; instead the
// comment takes just the CR, and LF X remains. A block right after an xmp may take the page's last
// break, which is then put back in its own bytes: LF, CR LF or CR.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptBreaksTable,
    ::testing::Values(
        KeptCase{"nothing_removed_gives_the_page_back",
                 kAll,
                 "a\nb\rc\r\nd\n\re",
                 "a\nb\rc\r\nd\n\re",
                 {0, 0, 0}},
        KeptCase{"whole_line_block_takes_its_lf",
                 kAll,
                 "a\n<script>x</script>\nb\n",
                 "a\nb\n",
                 {1, 0, 0}},
        KeptCase{"whole_line_block_takes_one_lf_of_two",
                 kAll,
                 "a\n<script>x</script>\n\nb",
                 "a\n\nb",
                 {1, 0, 0}},
        KeptCase{
            "lf_cr_after_a_block_is_two_breaks", kAll, "a\n<!--c-->\n\rb", "a\n\rb", {0, 0, 1}},
        KeptCase{"lone_cr_and_lf_brought_together_stay_two_breaks",
                 kAll,
                 "<!--c-->\r<script>s</script>\n\nX",
                 "\nX",
                 {1, 0, 1}},
        KeptCase{"lone_crs_in_a_row", kAll, "<!--c-->\r\r\rb", "\r\rb", {0, 0, 1}},
        KeptCase{"lone_cr_ends_the_page", kAll, "a\r<!--c-->\r", "a\r", {0, 0, 1}},
        KeptCase{"block_at_piece_start_takes_last_lf_which_comes_back",
                 kScripts,
                 "<xmp>a</xmp><script>x</script>\n",
                 "<xmp>a</xmp>\n",
                 {1, 0, 0}},
        KeptCase{"block_at_piece_start_takes_last_cr_lf_which_comes_back",
                 kScripts,
                 "<xmp>a</xmp><script>x</script>\r\n",
                 "<xmp>a</xmp>\r\n",
                 {1, 0, 0}},
        KeptCase{"block_at_piece_start_takes_last_lone_cr_which_comes_back",
                 kScripts,
                 "b\n<xmp>a</xmp><script>x</script>\r",
                 "b\n<xmp>a</xmp>\r",
                 {1, 0, 0}},
        KeptCase{"last_line_without_break_stays_without",
                 kScripts,
                 "<xmp>a</xmp><script>x</script>",
                 "<xmp>a</xmp>",
                 {1, 0, 0}},
        KeptCase{"crlf_page_gives_the_crlf_bytes",
                 kAll,
                 "a\r\n<script>x</script>\r\nb\r\n",
                 "a\r\nb\r\n",
                 {1, 0, 0}},
        KeptCase{
            "whole_content_removed_gives_empty_page", kAll, "<script>a</script>\n", "", {1, 0, 0}},
        KeptCase{"nul_bytes_are_kept",
                 kScripts,
                 std::string("a\0\r<script>\0</script>\0", 22),
                 std::string("a\0\r\0", 4),
                 {1, 0, 0}},
        KeptCase{"empty_page_stays_empty", kAll, "", "", {0, 0, 0}},
        KeptCase{"scripts_and_comments_leave_inline_frames_alone",
                 kScriptsAndComments,
                 "<script><iframe a></iframe></script><!--<iframe b></iframe>-->\n"
                 "<iframe c></iframe>\n<xmp><!--x--></xmp><!--y-->\n",
                 "<iframe c></iframe>\n<xmp><!--x--></xmp>\n",
                 {1, 0, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmere
