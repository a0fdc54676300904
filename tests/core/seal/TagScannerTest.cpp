/*
 * Feeds short pages to TagScanner and checks the tags it reports, in order. A visitor turns each
 * tag into a piece of text as it arrives, and the tests compare what was collected once the run is
 * over. The table covers how tags, comments and raw text are told apart; the loops after it cover
 * the length of quoted values and the HTML tags that end svg content.
 */
#include "core/seal/TagScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quillmere {
namespace {

// The tags a page holds as "<name a=v b>" and "</name>", values as written.
class Recorder : public TagVisitor {
 public:
  // Keeps a view, not a copy: the page must outlive the recorder and be the one the scanner reads,
  // since attribute names and values are taken from it.
  explicit Recorder(std::string_view page) : m_page{page} {}
  void onTag(const Tag& tag) override {
    std::string s = tag.endTag ? "</" : "<";
    // Tag names arrive in lower case, so IMG gives img, while attribute names keep their letters,
    // as in Src.
    s += tag.name;
    for (const TagAttribute& a : tag.attributes) {
      s += " " + std::string(a.name(m_page));
      // Keeps an empty value apart from a missing one: "c=" is recorded as "c=", a bare "c" as
      // "c". The quotes are not part of the value.
      if (a.hasValue) s += "=" + std::string(a.value(m_page));
    }
    // Tells where the tag was met, before it takes effect: the svg start tag itself is not
    // foreign, while a p that breaks out of svg still is.
    if (tag.inForeign) s += " (foreign)";
    seen.push_back(s + ">");
  }
  std::vector<std::string> seen;

 private:
  std::string_view m_page;
};

std::vector<std::string> tagsOf(const std::string& page) {
  Recorder recorder(page);
  TagScanner(page, recorder).run();
  return recorder.seen;
}

struct ScanCase {
  const char* name;
  std::string page;
  std::vector<std::string> tags;
};

void PrintTo(const ScanCase& c, std::ostream* os) {
  *os << c.name;
}

class TagScannerTable : public ::testing::TestWithParam<ScanCase> {};

TEST_P(TagScannerTable, ReadsTagsAsTheTokenizer) {
  EXPECT_EQ(tagsOf(GetParam().page), GetParam().tags);
}

// A raw text element ends at an end tag of exactly its name, so "styled" leaves the style open. In
// a script, a comment opening followed by a nested script start tag turns the first end tag into
// text, and the second one closes; without the nested tag the first closes. A CDATA section runs
// to "]]>" inside svg, but in HTML it is a bogus comment that ends at the first greater-than, so
// the a after that is a tag. The NUL case passes its length, 10, or the string would stop at the
// first NUL.
INSTANTIATE_TEST_SUITE_P(
    Tokenizer, TagScannerTable,
    ::testing::Values(
        ScanCase{"attributes_quoted_unquoted_and_bare",
                 "<IMG Src=\"a b\" alt='c' width=1 hidden>",
                 {"<img Src=a b alt=c width=1 hidden>"}},
        ScanCase{"solidus_and_missing_blanks_separate_attributes",
                 "<a/href=x/ b=\"1\"c=2/>",
                 {"<a href=x/ b=1 c=2/>"}},
        ScanCase{"equals_first_and_quotes_in_a_name", "<p =x a\"b=1 c=>", {"<p =x a\"b=1 c=>"}},
        ScanCase{"greater_than_inside_quotes_does_not_end_the_tag",
                 "<p title=\"a > b\" x=1>",
                 {"<p title=a > b x=1>"}},
        ScanCase{"less_than_inside_a_value_is_the_value's", "<p a=<b c='<d>'>", {"<p a=<b c=<d>>"}},
        ScanCase{"comments_end_at_the_tokenizer's_places",
                 "<!--><a><!---><b><!-- x --!><c><!-- <d> -->",
                 {"<a>", "<b>", "<c>"}},
        ScanCase{"doctype_bogus_comments_and_stray_less_than",
                 "<!DOCTYPE html><?x <e> ?><! <f> >a < b <<g></>",
                 {"<g>"}},
        ScanCase{"raw_text_elements_hold_text_until_their_end_tag",
                 "<style><a></styled></STYLE ><xmp><b></xmp><title><c></title/>"
                 "<textarea><d></textarea><iframe><e></iframe>",
                 {"<style>", "</style>", "<xmp>", "</xmp>", "<title>", "</title>", "<textarea>",
                  "</textarea>", "<iframe>", "</iframe>"}},
        ScanCase{"noscript_is_read_as_markup",
                 "<noscript><img></noscript>",
                 {"<noscript>", "<img>", "</noscript>"}},
        ScanCase{"script_escapes_keep_a_nested_script_end_tag_as_text",
                 "<script><!--<script>x</script><a>--></script><b>",
                 {"<script>", "</script>", "<b>"}},
        ScanCase{"escaped_script_ends_at_its_end_tag",
                 "<script><!--x</script><b>",
                 {"<script>", "</script>", "<b>"}},
        ScanCase{"plaintext_makes_the_rest_text", "<plaintext><a></plaintext>", {"<plaintext>"}},
        ScanCase{"end_tag_attributes_are_not_kept", "</p onclick=x>", {"</p>"}},
        ScanCase{"svg_style_is_markup_and_html_breaks_out",
                 "<svg><style><a></style><p><style><b></style>",
                 {"<svg>", "<style (foreign)>", "<a (foreign)>", "</style (foreign)>",
                  "<p (foreign)>", "<style>", "</style>"}},
        ScanCase{
            "svg_integration_point_lets_html_rules_in",
            "<svg><foreignObject><style><a></style></foreignObject><title><b></b></title></svg>",
            {"<svg>", "<foreignobject (foreign)>", "<style>", "</style>", "</foreignobject>",
             "<title (foreign)>", "<b>", "</b>", "</title>", "</svg (foreign)>"}},
        ScanCase{"cdata_in_svg_ends_at_its_own_close",
                 "<svg><![CDATA[ > <a> ]]><b></svg>",
                 {"<svg>", "<b (foreign)>", "</svg>"}},
        ScanCase{"cdata_outside_svg_is_a_bogus_comment", "<![CDATA[ > <a> ]]>", {"<a>"}},
        ScanCase{"tag_running_to_the_end_is_dropped", "<a><b c=\"d>", {"<a>"}},
        ScanCase{"nul_bytes_belong_to_names_and_values",
                 std::string("<a\0b c\0=\0>", 10),
                 {std::string("<a\0b c\0=\0>", 10)}}));

// A quoted value ends at its quote however far into the page it stands, the
// page's end a few bytes on or many; one without its quote drops the tag.
TEST(TagScannerValues, QuotedValuesEndAtTheirQuoteAtEveryLength) {
  // The closing quote lands at every index from 7 to 87, which covers every offset of a scan step
  // of up to 64 bytes.
  for (std::size_t length = 0; length <= 80; ++length) {
    // Made of bytes that would end the tag outside quotes, then the other kind of quote, which
    // ends nothing here.
    const std::string value = std::string(length, '>') + "'";
    for (const std::string& after : {std::string(), std::string(40, 'x')}) {
      const std::string page = "<a b=\"" + value + "\" c>" + after;
      EXPECT_EQ(tagsOf(page), std::vector<std::string>{"<a b=" + value + " c>"}) << length;
      // Without its double quote the value takes in the rest of the page, so the tag is never
      // completed.
      EXPECT_TRUE(tagsOf("<a b=\"" + value + after).empty()) << length;
    }
  }
}

// After an HTML tag that breaks out of svg content, a style element is HTML
// again and holds raw text; inside svg it holds markup.
TEST(TagScannerForeign, HtmlTagsBreakOutOfSvgAndOthersStayInside) {
  // Entries go between the angle brackets as written, attributes included. A font tag breaks out
  // just with color, face or size, and letter case does not matter.
  const std::vector<std::string> breaking = {
      "b",           "big",         "blockquote", "body",  "br",
      "center",      "code",        "dd",         "div",   "dl",
      "dt",          "em",          "embed",      "h1",    "h2",
      "h3",          "h4",          "h5",         "h6",    "head",
      "hr",          "i",           "img",        "li",    "listing",
      "menu",        "meta",        "nobr",       "ol",    "p",
      "pre",         "ruby",        "s",          "small", "span",
      "strong",      "strike",      "sub",        "sup",   "table",
      "tt",          "u",           "ul",         "var",   "font color=red",
      "font face=x", "FONT SIZE=1", "DIV"};
  // Among these are near misses: names one letter longer or shorter than one that breaks out, such
  // as listings and spa, h7 past the last heading, and font without an attribute that counts.
  const std::vector<std::string> staying = {
      "g",      "a",       "path",     "rect",     "font",        "font x=1", "stop",
      "circle", "polygon", "clippath", "listings", "blockquotes", "h7",       "spa"};
  // The q is a probe. After g the style still belongs to svg, its content is markup and the q is
  // reported as foreign; after b the style is HTML, the q is text and is not reported at all.
  auto styleHoldsMarkup = [](const std::string& tag) {
    const std::vector<std::string> seen = tagsOf("<svg><" + tag + "><style><q></style>");
    return std::find(seen.begin(), seen.end(), "<q (foreign)>") != seen.end();
  };
  for (const std::string& tag : breaking) EXPECT_FALSE(styleHoldsMarkup(tag)) << tag;
  for (const std::string& tag : staying) EXPECT_TRUE(styleHoldsMarkup(tag)) << tag;
}

}  // namespace
}  // namespace quillmere
