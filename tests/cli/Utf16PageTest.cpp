// A page saved as UTF-16 with a byte order mark is cleaned, not reported
// clean and left as it was.
#include <gtest/gtest.h>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

// "é<script>x()</script>中\n" with its mark, in either byte order, and the
// same page cleaned.
const std::string kLittle =
    std::string("\xFF\xFE\xE9\0<\0s\0c\0r\0i\0p\0t\0>\0x\0(\0)\0<\0/\0", 30) +
    std::string("s\0c\0r\0i\0p\0t\0>\0\x2D\x4E\n\0", 18);
const std::string kLittleCleaned = std::string("\xFF\xFE\xE9\0\x2D\x4E\n\0", 8);
const std::string kBig = std::string("\xFE\xFF\0\xE9\0<\0s\0c\0r\0i\0p\0t\0>\0x\0(\0)\0<\0/", 30) +
                         std::string("\0s\0c\0r\0i\0p\0t\0>\x4E\x2D\0\n", 18);
const std::string kBigCleaned = std::string("\xFE\xFF\0\xE9\x4E\x2D\0\n", 8);

TEST(Utf16PageTest, PagesInEitherByteOrderAreCleanedInPlaceAndOnStandardInput) {
  const struct {
    const char* name;
    std::string page, cleaned;
  } cases[] = {
      {"little-endian", kLittle, kLittleCleaned},
      {"big-endian", kBig, kBigCleaned},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.Write("u.htm", c.page);
    const CliResult inPlace = RunCli({"-i", "u.htm"}, tree.root());
    EXPECT_EQ(inPlace.status, 0) << inPlace.err;
    EXPECT_EQ(inPlace.out, PagesSummary(1, 0, 0, 1));
    EXPECT_EQ(tree.Read("u.htm"), c.cleaned);

    CliCall filter;
    filter.args = {"-q", "-"};
    filter.input = c.page;
    const CliResult piped = RunCli(filter);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, c.cleaned);
  }
}

}  // namespace
}  // namespace quillmere::test
