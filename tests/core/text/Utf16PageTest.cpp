// Pages saved as UTF-16 are cleaned by their code units: what a page of bytes
// loses, the same page in UTF-16 loses, and every other byte stays.
#include "core/text/Utf16Page.h"

#include <gtest/gtest.h>

namespace quillmere::test {
namespace {

// The text as UTF-16 in the given order, each char a code unit; "\u" escapes
// are spelled by Wide().
std::string encode(const std::u16string& text, Utf16Order order, bool mark = true) {
  std::string bytes;
  std::u16string all = mark ? u"\uFEFF" + text : text;
  for (const char16_t unit : all) {
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += order == Utf16Order::LittleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

std::u16string widen(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

TEST(Utf16Page, TheByteOrderMarkTellsTheEncoding) {
  EXPECT_EQ(utf16OrderOf("\xFF\xFE<\0"), Utf16Order::LittleEndian);
  EXPECT_EQ(utf16OrderOf("\xFE\xFF\0<"), Utf16Order::BigEndian);
  EXPECT_EQ(utf16OrderOf("\xEF\xBB\xBF<p>"), Utf16Order::None);  // UTF-8's mark
  EXPECT_EQ(utf16OrderOf("<p>"), Utf16Order::None);
  EXPECT_EQ(utf16OrderOf("\xFF"), Utf16Order::None);
}

TEST(Utf16Page, AnAsciiPageLosesWhatItsBytesWould) {
  const std::string pages[] = {
      "<p>a</p>\n<script>x()</script>\n<!-- c -->\n<iframe src=x></iframe>\n<p>end</p>\n",
      "<SCRIPT>a</SCRIPT><noscript>b</noscript>tail",
      "<xmp><script>kept</script></xmp><!-- gone -->",
      "lone\rCR\nand LF\r\n<!-- c -->\rend",
      "<scr<script></script>ipt>joined</script>",
  };
  for (const LineBreakMode breaks : {LineBreakMode::CrLf, LineBreakMode::Keep}) {
    for (const Utf16Order order : {Utf16Order::LittleEndian, Utf16Order::BigEndian}) {
      for (const std::string& page : pages) {
        SCOPED_TRACE(page);
        const RemoveSettings settings(RemoveKinds{}, breaks);
        std::string bytes = page;
        const BlockCounts expected = cleanPage(bytes, settings);
        std::string wide = encode(widen(page), order);
        EXPECT_EQ(cleanPageOfAnyEncoding(wide, settings), expected);
        EXPECT_EQ(wide, encode(widen(bytes), order));
      }
    }
  }
}

TEST(Utf16Page, CodeUnitsBeyondAsciiKeepTheirBytes) {
  const struct {
    const char* name;
    std::u16string page, cleaned;
  } cases[] = {
      {"text around a script is kept", u"\u00e9t\u00e9<script>x</script>\u4e2d\u6587",
       u"\u00e9t\u00e9\u4e2d\u6587\r\n"},
      {"text inside a script goes with it", u"a<script>\u4e2d\u6587</script>b", u"ab\r\n"},
      {"a surrogate pair is two units, both kept", u"<!--c-->\U0001F600", u"\U0001F600\r\n"},
      {"units whose low byte is '<' are no markers", u"\u013cscript>\u013c/script>",
       u"\u013cscript>\u013c/script>\r\n"},
      {"a unit beyond ASCII breaks a marker", u"<scr\u00efpt>x</script>",
       u"<scr\u00efpt>x</script>\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string page = encode(c.page, Utf16Order::LittleEndian);
    cleanPageOfAnyEncoding(page, RemoveSettings());
    EXPECT_EQ(page, encode(c.cleaned, Utf16Order::LittleEndian));
  }
}

// The units kept are told apart by their place, which takes several runs of
// the cleaner once a page holds more than 128 of them: a removed block full of
// them must not be taken for the text after it.
TEST(Utf16Page, ManyUnitsBeyondAsciiInAndAroundRemovedBlocks) {
  std::u16string page, cleaned;
  for (int block = 0; block < 40; ++block) {
    std::u16string text, inside;
    for (int i = 0; i < 150 + block; ++i) {
      text += static_cast<char16_t>(0x4e00 + block * 300 + i);
      inside += static_cast<char16_t>(0x0400 + (block * 7 + i) % 200);
    }
    page += text + u"<script>" + inside + u"</script>";
    cleaned += text;
  }
  cleaned += u"\r\n";
  std::string bytes = encode(page, Utf16Order::BigEndian);
  const BlockCounts counts = cleanPageOfAnyEncoding(bytes, RemoveSettings());
  EXPECT_EQ(counts.scripts, 40);
  EXPECT_EQ(bytes, encode(cleaned, Utf16Order::BigEndian));
}

TEST(Utf16Page, AnOddLastByteStaysAtTheEnd) {
  std::string page = encode(u"a<!--c-->b", Utf16Order::LittleEndian) + "\x7F";
  cleanPageOfAnyEncoding(page, RemoveSettings(RemoveKinds{}, LineBreakMode::Keep));
  EXPECT_EQ(page, encode(u"ab", Utf16Order::LittleEndian) + "\x7F");
}

}  // namespace
}  // namespace quillmere::test
