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
    tree.write("u.htm", c.page);
    const CliResult inPlace = runCli({"-i", "u.htm"}, tree.root());
    EXPECT_EQ(inPlace.status, 0) << inPlace.err;
    EXPECT_EQ(inPlace.out, pagesSummary(1, 0, 0, 1));
    EXPECT_EQ(tree.read("u.htm"), c.cleaned);

    CliCall filter;
    filter.args = {"-q", "-"};
    filter.input = c.page;
    const CliResult piped = runCli(filter);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, c.cleaned);
  }
}

// The text of a UTF-8 page of ASCII and two-byte sequences as UTF-16LE with
// its mark.
std::string littleEndianOf(const std::string& utf8) {
  std::string wide = "\xFF\xFE";
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    unsigned unit = static_cast<unsigned char>(utf8[i]);
    if (unit >= 0xC0) unit = (unit & 0x1F) << 6 | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
    wide += static_cast<char>(unit & 0xFF);
    wide += static_cast<char>(unit >> 8);
  }
  return wide;
}

// Sealing works on the same code units: a UTF-16 page comes out as its UTF-8
// twin does, in UTF-16.
TEST(Utf16PageTest, ASealedPageComesOutAsItsUtf8TwinDoes) {
  const std::string page = "<p>\xC3\xA9</p><script>x()</script><a onclick=\"x()\">\xC3\xA0</a>\n";
  CliCall call;
  call.args = {"-q", "--seal", "-"};
  call.input = page;
  const CliResult utf8 = runCli(call);
  ASSERT_EQ(utf8.status, 0) << utf8.err;
  ASSERT_EQ(utf8.out.find("onclick"), std::string::npos) << "nothing sealed: " << utf8.out;
  call.input = littleEndianOf(page);
  const CliResult utf16 = runCli(call);
  EXPECT_EQ(utf16.status, 0) << utf16.err;
  EXPECT_EQ(utf16.out, littleEndianOf(utf8.out));
}

}  // namespace
}  // namespace quillmere::test
