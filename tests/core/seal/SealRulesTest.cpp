/*
 * Runs short pages through sealPage and compares the bytes that come out with those written beside
 * them. Every table case goes through twice: once as written, then again from its own result,
 * which must come back unchanged. The policy tag has a marked place in the expected text, filled
 * in for the case's level just before the comparison. The closing tests cover the level that does
 * nothing, the counts handed back, and cleaning and sealing run together.
 */
#include "core/seal/SealRules.h"

#include <gtest/gtest.h>

#include <string>

#include "core/seal/ContentPolicy.h"
#include "core/seal/SealedCleaning.h"

namespace quillmere {
namespace {

// "@" in an expected page stands for the level's policy tag.
std::string withPolicy(std::string s, Sealing level) {
  // Just the first '@' is replaced, and a text without one comes back as it is, so a literal '@'
  // in an expected page would have to stand after the tag's place.
  const std::size_t at = s.find('@');
  if (at != std::string::npos) s.replace(at, 1, policyTag(level));
  return s;
}

struct SealCase {
  const char* name;
  Sealing level;
  std::string page;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SealCase. These tables give no name generator, so the case name reaches the output only through
// here.
void PrintTo(const SealCase& c, std::ostream* os) {
  *os << c.name;
}

class SealTable : public ::testing::TestWithParam<SealCase> {};

TEST_P(SealTable, TakesOutOnlyWhatCanRunOrLoad) {
  const SealCase& c = GetParam();
  // sealPage works in place, and the parameter is const.
  std::string page = c.page;
  sealPage(page, {c.level, false});
  EXPECT_EQ(page, withPolicy(c.expected, c.level));
  // A sealed page has nothing left to seal.
  std::string again = page;
  // The first run's policy tag must be recognised here, or each run would add one more.
  EXPECT_FALSE(sealPage(again, {c.level, false}).changed());
  EXPECT_EQ(again, page);
}

constexpr Sealing kSealed = Sealing::Sealed;
constexpr Sealing kOffline = Sealing::Offline;

// A handler goes from the blank before it to the end of its value, so the line break and tab
// before ONCLICK vanish too. The blank stays where the neighbours would merge: a onclick="1"b=2
// would otherwise become ab=2. After a quoted value none is needed. Names must begin with "on",
// which leaves data-on and don alone. A tag inside a text region is text, but a style inside svg
// holds markup, so the handler in it goes.
INSTANTIATE_TEST_SUITE_P(
    Handlers, SealTable,
    ::testing::Values(
        SealCase{"handlers_go_with_the_blanks_before_them", kSealed,
                 "<body onload=\"a()\" class=x\n\tONCLICK='b'><img src=y onerror=c>",
                 "@<body class=x><img src=y>"},
        SealCase{"handler_after_a_solidus_and_without_value", kSealed, "<div/onmouseover><p onx=>",
                 "@<div><p>"},
        SealCase{"a_blank_stays_where_names_would_join", kSealed,
                 "<img src=x onerror='e()'/><p a onclick=\"1\"b=2>", "@<img src=x /><p a b=2>"},
        SealCase{"handler_right_after_a_quoted_value", kSealed, "<p a=\"1\"onclick=\"2\"b=3>",
                 "@<p a=\"1\"b=3>"},
        SealCase{"names_that_only_hold_on_stay", kSealed, "<p data-on=1 don=2 o n=3>",
                 "@<p data-on=1 don=2 o n=3>"},
        SealCase{"text_regions_keep_their_tags", kSealed,
                 "<title><b onclick=1></title><textarea><i onclick=2></textarea>"
                 "<script>'<a onclick=3>'</script><style>/*<u onclick=4>*/</style>"
                 "<xmp><s onclick=5></xmp><!--<q onclick=6>-->",
                 "@<title><b onclick=1></title><textarea><i onclick=2></textarea>"
                 "<script>'<a onclick=3>'</script><style>/*<u onclick=4>*/</style>"
                 "<xmp><s onclick=5></xmp><!--<q onclick=6>-->"},
        SealCase{"svg_handlers_and_links_go", kSealed,
                 "<svg onload=x><a xlink:href=\"javascript:y\"><style><b onclick=z></style>",
                 "@<svg><a xlink:href=\"#\"><style><b></style>"},
        SealCase{"end_tags_and_unfinished_tags_stay", kSealed, "</p onclick=x><a onclick=\"y",
                 "@</p onclick=x><a onclick=\"y"}));

// The scheme is compared as a browser reads it: references decoded, letter case ignored, leading
// blanks and controls skipped, tabs and line breaks inside it dropped. &#106; and &#x6A are both j
// (0x6A is 106), with or without the semicolon, and "scr\ript" holds a carriage return before
// "ipt". Decoding happens once, so &amp;#106;avascript stays. The value alone is replaced and its
// quotes stay. The "\\0" value starts with a real backslash and a zero, not with a NUL byte.
INSTANTIATE_TEST_SUITE_P(
    ScriptUrls, SealTable,
    ::testing::Values(
        SealCase{
            "script_urls_become_a_hash", kSealed,
            "<a href=\"javascript:go()\">x</a><form action=VBScript:y><iframe src='JaVaScRiPt:z'>",
            "@<a href=\"#\">x</a><form action=#><iframe src='#'>"},
        SealCase{"blanks_controls_and_breaks_are_read_past", kSealed,
                 "<a href=\" \x01\tjava\nscr\ript:x\"><a href=\"&#9;javascript:y\">",
                 "@<a href=\"#\"><a href=\"#\">"},
        SealCase{"character_references_are_read", kSealed,
                 "<a href=\"&#106;avascript:1\"><a href=&#x6A&#X61vascript:2>"
                 "<a href=\"javascript&colon;3\"><a href=\"&#0000106avascript:4\">",
                 "@<a href=\"#\"><a href=#><a href=\"#\"><a href=\"#\">"},
        SealCase{"other_urls_and_attributes_stay", kSealed,
                 "<a href=\"javascripts.html\" title=\"javascript:x\"><input value=javascript:y>"
                 "<a href=\"\\0javascript:z\"><a href=\"&amp;#106;avascript:w\">",
                 "@<a href=\"javascripts.html\" title=\"javascript:x\"><input value=javascript:y>"
                 "<a href=\"\\0javascript:z\"><a href=\"&amp;#106;avascript:w\">"}));

// Taking a tag out must not form a new one: without the meta, the text less-than before it would
// join "script>", so a greater-than is left between them. An object with an end tag goes with all
// it holds, nested ones included; without one just its start tag goes, or the text after it would
// be lost. The embed inside svg ends the svg, so it stays without its src; if it went, the object
// after it would be read as svg content.
INSTANTIATE_TEST_SUITE_P(
    Tags, SealTable,
    ::testing::Values(
        SealCase{"refresh_and_script_preloads_go", kSealed,
                 "<meta http-equiv=REFRESH content=0><meta http-equiv=refreshx>"
                 "<link rel=\"preload\" as=script href=a.js><link rel=\"Style ModulePreload\" "
                 "href=m><link rel=prefetch as=style href=s><link rel=import href=i>",
                 "@<meta http-equiv=refreshx><link rel=prefetch as=style href=s>"},
        SealCase{
            "plugins_go_whole_and_nested", kSealed,
            "a<object data=x><object><param></object><embed src=y></object>b<applet>c</applet>d"
            "<embed src=z>e",
            "@abde"},
        SealCase{"object_without_end_tag_loses_its_start_tag", kSealed, "a<object data=x><p>b",
                 "@a<p>b"},
        SealCase{"a_text_less_than_does_not_join_what_follows", kSealed,
                 "<<meta http-equiv=refresh>script>", "@<>script>"},
        SealCase{"svg_keeps_its_own_elements_and_ends_at_embed", kSealed,
                 "<svg><link rel=import href=x><object/><embed src=y><object>z</object>",
                 "@<svg><link rel=import href=x><object/><embed>"},
        SealCase{"offline_remote_hints_and_base_go", kOffline,
                 "<base href=\"https://site/\"><link rel=preconnect href=//cdn><link "
                 "rel=dns-prefetch href=HTTP://x><link rel=prefetch href=local.html>"
                 "<link rel=preconnect href=/same><base href=files/>",
                 "@<link rel=prefetch href=local.html><link rel=preconnect href=/same>"
                 "<base href=files/>"},
        SealCase{"sealed_keeps_remote_hints", kSealed, "<link rel=preconnect href=//cdn>",
                 "@<link rel=preconnect href=//cdn>"}));

// The policy goes after the head's start tag and the charset declaration. Content before the head
// already opens the body, where browsers ignore a policy in a meta tag, so there the policy goes
// before that content. When the page ends inside an unclosed comment it goes before the comment,
// since after it the tag would be comment text. A policy of the page's own is no substitute:
// browsers enforce both.
INSTANTIATE_TEST_SUITE_P(
    PolicyPlace, SealTable,
    ::testing::Values(
        SealCase{"after_the_doctype_html_and_head_tags", kSealed,
                 "\xEF\xBB\xBF<!-- c -->\n<!DOCTYPE html>\n<html lang=\"en>\"><!--x--><head "
                 "id=h>\n<meta charset=utf-8><title>t</title>",
                 "\xEF\xBB\xBF<!-- c -->\n<!DOCTYPE html>\n<html lang=\"en>\"><!--x--><head "
                 "id=h>\n<meta charset=utf-8>@<title>t</title>"},
        SealCase{"before_content_that_comes_before_the_head", kSealed,
                 "<!doctype html><div>x</div><head><title>t</title>",
                 "<!doctype html>@<div>x</div><head><title>t</title>"},
        SealCase{"at_the_start_of_a_page_of_text", kOffline, "hello", "@hello"},
        SealCase{"an_empty_page_gets_the_policy", kSealed, "", "@"},
        SealCase{"before_a_comment_the_page_ends_in", kSealed, "<!-- x --", "@<!-- x --"},
        SealCase{"after_a_doctype_that_ends_the_page", kSealed, "<!DOCTYPE html>",
                 "<!DOCTYPE html>@"},
        SealCase{
            "a_page_with_its_own_policy_gets_ours_too", kSealed,
            "<head><meta http-equiv=Content-Security-Policy content=\"default-src 'none'\">",
            "<head>@<meta http-equiv=Content-Security-Policy content=\"default-src 'none'\">"}));

TEST(SealPage, NoneLeavesThePageAlone) {
  std::string page = "<body onload=x><a href=javascript:y>";
  // Empty options select Sealing::None, which adds no policy tag either.
  EXPECT_FALSE(sealPage(page, {}).changed());
  EXPECT_EQ(page, "<body onload=x><a href=javascript:y>");
}

TEST(SealPage, CountsWhatItTookOut) {
  std::string page =
      "<body onload=x onclick=y><a href=javascript:z><meta http-equiv=refresh><embed><object>"
      "</object>";
  const SealCounts counts = sealPage(page, {kSealed, false});
  // Two handlers, one script URL, one refresh and two plugins: the embed, and the object counted
  // once with its end tag.
  EXPECT_EQ(counts, (SealCounts{2, 1, 1, 2, 0, true}));
}

// The sealing follows the cleaning, and unwrapping noscript comes before it,
// so that the cleaning keeps what the blocks held and the sealing sees it.
TEST(CleanAndSealPage, UnwrapsNoscriptOnlyWhenSealing) {
  const std::string page =
      "<noscript><img src=a.png onerror=x></noscript><script>s</script>"
      "<!-- <noscript>kept</noscript> -->\n";
  std::string plain = page;
  // At None the noscript goes whole in the cleaning, image included. The line emptied by the three
  // removals loses its break too, so nothing remains.
  cleanAndSealPage(plain, RemoveSettings{}, {Sealing::None, true});
  EXPECT_EQ(plain, "");

  std::string sealed = page;
  SealCounts counts;
  cleanAndSealPage(sealed, RemoveSettings{}, {kSealed, true}, &counts);
  // The image outlives the cleaning, so its line keeps a break, which the default settings write
  // as CR LF.
  EXPECT_EQ(sealed, withPolicy("@<img src=a.png>\r\n", kSealed));
  // One, not two: the noscript inside the comment is comment text.
  EXPECT_EQ(counts.unwrapped, 1);
  EXPECT_EQ(counts.handlers, 1);
}

}  // namespace
}  // namespace quillmere
