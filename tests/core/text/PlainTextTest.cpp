/*
 * Checks holdsCarriageReturnOrXmp twice over: a table of short texts with known answers, then a
 * sweep that plants a CR or "<x" at each position of texts of growing length.
 */
#include "core/text/PlainText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quillmere {
namespace {

struct PlainCase {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold just
  // letters, digits and underscores.
  const char* name;
  std::string text;
  bool holds;
};

class PlainTextTable : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainTextTable, TellsCarriageReturnsAndXmpStarts) {
  EXPECT_EQ(holdsCarriageReturnOrXmp(GetParam().text), GetParam().holds);
}

// The byte F8 differs from 'x' (78) only in its top bit, so a comparison that drops that bit would
// fail the last case.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainTextTable,
    ::testing::Values(PlainCase{"empty", "", false},
                      PlainCase{"lf_breaks_and_markup", "<p>a</p>\n<script>x</script>\n", false},
                      PlainCase{"cr_lf_break", "a\r\nb", true}, PlainCase{"lone_cr", "a\rb", true},
                      PlainCase{"xmp_start", "<xmp>", true},
                      PlainCase{"upper_case_xmp_start", "<XMP>", true},
                      PlainCase{"x_not_after_a_bracket", "x <a> y", false},
                      PlainCase{"bracket_last", "abc<", false},
                      PlainCase{"bracket_then_other_letter", "<y<w", false},
                      PlainCase{"byte_that_folds_to_no_x", "<\xF8", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A CR or a "<x" at every offset around the vector widths, and alone at the
// end, is seen; the same text without it is not.
TEST(PlainText, SeesEitherAtEveryOffset) {
  for (const std::string either : {"\r", "<x", "<X"}) {
    for (std::size_t length = 1; length < 140; ++length) {
      const std::string plain(length, 'a');
      ASSERT_FALSE(holdsCarriageReturnOrXmp(plain)) << length;
      for (std::size_t at = 0; at < length; ++at) {
        std::string text = plain;
        // Cuts the planted text at the end so the length stays as set: with length 5 and at 4,
        // "<x" leaves a lone "<", which must not count.
        const std::size_t fits = std::min(either.size(), length - at);
        text.replace(at, fits, either.substr(0, fits));
        const bool whole = at + either.size() <= length;
        ASSERT_EQ(holdsCarriageReturnOrXmp(text), whole || either == "\r")
            << "length " << length << ", at " << at << ", " << (either == "\r" ? "CR" : either);
      }
    }
  }
}

}  // namespace
}  // namespace quillmere
