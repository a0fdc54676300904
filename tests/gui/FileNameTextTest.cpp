/*
 * Checks that a file name survives the way from bytes to text and back, even when it is not valid
 * UTF-8. A byte that can't be decoded becomes a lone surrogate, 0xDC00 plus the byte, which
 * fileNameBytes() turns back.
 */
#include "gui/FileNameText.h"

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

namespace quillmere {
namespace {

TEST(FileNameTextTest, EveryNameGoesBackToItsBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    QString shown;
  };
  // Byte E9 becomes DCE9. The valid sequence F0 9F 93 84 becomes the pair D83D DCC4, whose second
  // half lies in the same range, so a surrogate may be read as a byte just when it has no partner.
  const Case cases[] = {
      {"plain", "/srv/pages/a.htm", QStringLiteral("/srv/pages/a.htm")},
      {"UTF-8 letters", "/home/zo\xC3\xAB/\xE6\x96\x87",
       QString::fromUtf8("/home/zo\xC3\xAB/\xE6\x96\x87")},
      {"a letter beyond 16 bits", "\xF0\x9F\x93\x84.htm",
       QString::fromUtf8("\xF0\x9F\x93\x84.htm")},
      {"Latin-1 byte", "caf\xE9", QStringLiteral("caf") + QChar(0xDCE9)},
      {"lone continuation byte", "a\x80z",
       QStringLiteral("a") + QChar(0xDC80) + QStringLiteral("z")},
      {"sequence cut off at the end", "x\xE6\x96",
       QStringLiteral("x") + QChar(0xDCE6) + QChar(0xDC96)},
      {"overlong slash", "\xC0\xAF", QString(QChar(0xDCC0)) + QChar(0xDCAF)},
      {"encoded surrogate", "\xED\xA0\x80", QString(QChar(0xDCED)) + QChar(0xDCA0) + QChar(0xDC80)},
      {"beyond the last code point", "\xF4\x90\x80\x80",
       QString(QChar(0xDCF4)) + QChar(0xDC90) + QChar(0xDC80) + QChar(0xDC80)},
      {"empty", "", QString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fileNameText(c.bytes), c.shown) << c.name;
    EXPECT_EQ(fileNameBytes(fileNameText(c.bytes)), c.bytes) << c.name;
  }
}

TEST(FileNameTextTest, TypedTextBecomesUtf8) {
  EXPECT_EQ(fileNameBytes(QString::fromUtf8("/tmp/caf\xC3\xA9")), "/tmp/caf\xC3\xA9");
  // A surrogate no name can hold stands as the replacement character.
  EXPECT_EQ(fileNameBytes(QString(QChar(0xD800))), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quillmere
