// Pages built to make a tag reader slow or lost: the sealing stays correct,
// and the tag scanner looks at each byte a small fixed number of times
// (counted, not timed).

#include <gtest/gtest.h>

#include <string>

#include "SealChecks.h"
#include "core/seal/TagScanner.h"

namespace quillmere {
namespace {

// Counts the tags and does nothing else, so the steps measured are the scanner's own.
class Nothing : public TagVisitor {
 public:
  void onTag(const Tag&) override { ++tags; }
  std::size_t tags = 0;
};

std::string repeat(std::string_view piece, std::size_t times) {
  std::string s;
  s.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) s += piece;
  return s;
}

struct HostileCase {
  const char* name;
  std::string page;
};

// Without this a failing test would print the whole page, which can run to more than a million
// bytes.
void PrintTo(const HostileCase& c, std::ostream* os) {
  *os << c.name;
}

class HostilePages : public ::testing::TestWithParam<HostileCase> {};

// The limit grows with the page: four steps per byte and 16 to spare for short ones. A scanner
// that went back to the start of an open tag or comment would need steps in the order of the
// square of the size. An empty text from sealProblem means that it found nothing wrong.
TEST_P(HostilePages, ScannedInLinearStepsAndSealedByTheRules) {
  const std::string& page = GetParam().page;
  Nothing visitor;
  TagScanner scanner(page, visitor);
  scanner.run();
  EXPECT_LE(scanner.steps(), 4 * page.size() + 16) << page.size() << " bytes";
  EXPECT_EQ(fuzz::sealProblem(page), "");
}

constexpr std::size_t kMany = 200000;

// The divisors keep pages with longer pieces to a similar size. The piece with NUL bytes is given
// its length, because a string made from the literal alone would end at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Built, HostilePages,
    ::testing::Values(
        HostileCase{"unterminated_tag", "<a href=x onclick=y" + repeat(" b=c", kMany)},
        HostileCase{"value_without_end_quote", "<a onclick=\"" + repeat("x>", kMany)},
        HostileCase{"less_than_in_values",
                    repeat("<p a='<b onclick=1>' b=<c onclick=2>", kMany / 8)},
        HostileCase{"nul_bytes",
                    repeat(std::string("<a\0 on\0click=\0 href=java\0script:x>\0", 34), kMany / 8)},
        HostileCase{"comment_of_dashes", "<!--" + repeat("-", kMany) + "!" + repeat("-", kMany)},
        HostileCase{"almost_end_tags_in_raw_text", "<style>" + repeat("</styl</style", kMany / 4)},
        HostileCase{"script_escapes_back_and_forth",
                    "<script>" + repeat("<!--<script></script>--", kMany / 8)},
        HostileCase{"deep_svg", "<svg>" + repeat("<g onload=x>", kMany / 4)},
        HostileCase{"many_objects_then_their_ends",
                    repeat("<object>", kMany / 4) + repeat("</object><applet>", kMany / 4)},
        HostileCase{"many_text_less_thans_before_tags_that_go",
                    repeat("<<meta http-equiv=refresh>x", kMany / 8)}));

// A million attributes in one tag: every handler among them goes, and only
// they do.
TEST(HostilePages, AMillionAttributesInOneTag) {
  // n counts attributes, which come in n / 2 pairs of a handler and a class. For two pairs, "<p
  // onclick=x class=y onclick=x class=y>" must become "<p class=y class=y>", with the policy tag
  // in front.
  const std::size_t n = 1000000;
  std::string page = "<p" + repeat(" onclick=x class=y", n / 2) + ">";
  Nothing visitor;
  TagScanner scanner(page, visitor);
  scanner.run();
  EXPECT_EQ(visitor.tags, 1u);
  EXPECT_LE(scanner.steps(), 4 * page.size());
  // Sealing rewrites the page in place, so the step limit has to be checked against its size
  // before this call.
  const SealCounts counts = sealPage(page, {Sealing::Sealed, false});
  EXPECT_EQ(counts.handlers, static_cast<std::int64_t>(n / 2));
  EXPECT_EQ(page, std::string(policyTag(Sealing::Sealed)) + "<p" + repeat(" class=y", n / 2) + ">");
}

}  // namespace
}  // namespace quillmere
