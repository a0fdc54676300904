/*
 * Checks, mostly from tables, the functions that turn Windows version numbers and language
 * identifiers into texts. WindowsKind reduces platform, version and service text to a small
 * number, and WindowsKindName turns that number into a name, with 0 standing for no name. As these
 * functions get their input as arguments, the rules for old Windows systems can be tested on any
 * platform. Where a result depends on the running system, the tests compare two calls with each
 * other or ask only for a plausible value.
 */
#include "about/lmWinVersion.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include "QStringPrinter.h"

#include <set>

#include "about/LanguageNames.h"
#include "settings/SystemLanguage.h"

namespace quillmere {
namespace {

struct KindCase {
  const char* name;
  unsigned platform, major, minor;
  const char* service;
  // Expected result: 1 to 11 for a kind that has a name, 0 for everything else.
  int kind;
};

TEST(WindowsKindTest, DecidesTheKindFromPlatformVersionAndServiceText) {
  // On the 9x platform the service letter splits a version: 4.0 is kind 2 only with a capital B,
  // and 4.10 is kind 4 with an A, blanks around it ignored. Minor 89 still counts as 98, 90 is ME
  // and 91 is nothing. NT 3 goes by the exact minor, so 3.1, 3.5 and 3.51 are known and 3.2 gives
  // 0.
  const KindCase cases[] = {
      {"95", kPlatformWin9x, 4, 0, "", 1},
      {"95 with another letter", kPlatformWin9x, 4, 0, "C", 1},
      {"95 OSR2", kPlatformWin9x, 4, 0, "B", 2},
      {"lower-case b is not OSR2", kPlatformWin9x, 4, 0, "b", 1},
      {"98", kPlatformWin9x, 4, 10, "", 3},
      {"98 SE", kPlatformWin9x, 4, 10, "A", 4},
      {"98 SE, letter surrounded by spaces", kPlatformWin9x, 4, 10, " A ", 4},
      {"last 98 minor", kPlatformWin9x, 4, 89, "A", 4},
      {"ME whatever the service text", kPlatformWin9x, 4, 90, "A", 5},
      {"9x minor above 90", kPlatformWin9x, 4, 91, "", 0},
      {"NT 3.1", kPlatformWinNT, 3, 1, "", 6},
      {"NT 3.5", kPlatformWinNT, 3, 5, "", 7},
      {"NT 3.51", kPlatformWinNT, 3, 51, "", 8},
      {"other NT 3 minor", kPlatformWinNT, 3, 2, "", 0},
      {"NT 4.0", kPlatformWinNT, 4, 0, "Service Pack 6", 9},
      {"2000", kPlatformWinNT, 5, 0, "", 10},
      {"XP", kPlatformWinNT, 5, 1, "Service Pack 3", 11},
      {"Server 2003 has no name", kPlatformWinNT, 5, 2, "", 0},
      {"Vista and later have no name", kPlatformWinNT, 6, 0, "", 0},
      {"Win32s", kPlatformWin32s, 3, 1, "", 0},
      {"unknown platform", 3, 5, 1, "", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WindowsKind(c.platform, c.major, c.minor, QString::fromLatin1(c.service)), c.kind)
        << c.name;
}

TEST(WindowsKindTest, NamesOfTheKinds) {
  struct Case {
    int kind;
    unsigned minor;
    const char* name;
  };
  // Each kind comes with a minor version that fits it. Kind 0 must give an empty name.
  const Case cases[] = {
      {1, 0, "Windows 95"},     {2, 0, "Windows 95 OSR2"},  {3, 10, "Windows 98"},
      {4, 10, "Windows 98 SE"}, {5, 90, "Windows ME"},      {6, 1, "Windows NT 3.1"},
      {7, 5, "Windows NT 3.5"}, {8, 51, "Windows NT 3.51"}, {9, 0, "Windows NT 4.0"},
      {10, 0, "Windows 2000"},  {11, 1, "Windows XP"},      {0, 2, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WindowsKindName(c.kind, c.minor), QString::fromLatin1(c.name)) << c.kind;
}

TEST(WindowsVersionTextTest, FormatsFamilyVersionBuildAndServiceText) {
  struct Case {
    const char* name;
    unsigned platform, major, minor;
    std::uint32_t build;
    const char* service;
    const char* text;
  };
  // The minor is padded to two digits and the build to three, so 3, 51, 7 gives 3.51.007. On the
  // 9x platform only the low 16 bits of the build count: 0x040003B6 gives 0x03B6, which is 950,
  // while NT prints 0x10000 in full as 65536. The service text follows after one blank, so " B"
  // leaves two in a row, and blanks at the end are dropped.
  const Case cases[] = {
      {"XP SP3", kPlatformWinNT, 5, 1, 2600, "Service Pack 3",
       "Win NT Build 5.01.2600 Service Pack 3"},
      {"no service text ends with the build", kPlatformWinNT, 6, 1, 7601, "",
       "Win NT Build 6.01.7601"},
      {"short build padded to three digits", kPlatformWinNT, 3, 51, 7, "", "Win NT Build 3.51.007"},
      {"95 keeps the low word of the build", kPlatformWin9x, 4, 0, 0x040003B6, " B",
       "Win 95 Build 4.00.950  B"},
      {"98 from minor 10, service text spaces kept inside", kPlatformWin9x, 4, 10, 0x040A07CE,
       " A ", "Win 98 Build 4.10.1998  A"},
      {"98 family above major 4", kPlatformWin9x, 5, 0, 1, "", "Win 98 Build 5.00.001"},
      {"NT keeps the whole build", kPlatformWinNT, 10, 0, 0x10000, "", "Win NT Build 10.00.65536"},
      {"Win32s", kPlatformWin32s, 3, 10, 1, "", "Win 32s Build 3.10.001"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatWindowsVersionText(c.platform, c.major, c.minor, c.build,
                                       QString::fromLatin1(c.service)),
              QString::fromLatin1(c.text))
        << c.name;
}

TEST(LanguageTextTest, IdentifierInHexAndItsName) {
  struct Case {
    const char* name;
    std::uint16_t id;
    const char* text;
  };
  // The identifier is padded to four hex digits, so 0x0804 gives 0804. An identifier that is not
  // in the table still gives the brackets, with an empty name between the two blanks.
  const Case cases[] = {
      {"Simplified Chinese", 0x0804, "0804 ( China, Chinese Simplified )"},
      {"Traditional Chinese", 0x0404, "0404 ( Taiwan, Chinese Traditional )"},
      {"last of the table", 0x0435, "0435 ( Zulu )"},
      {"upper-case hex digits", 0x2C0A, "2C0A ( Spanish Argentina )"},
      {"name kept as listed", 0x240C, "240C ( Congo (DRC )"},
      {"missing identifier leaves two spaces", 0x1234, "1234 (  )"},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageText(c.id), QString::fromLatin1(c.text)) << c.name;
}

TEST(LanguageTextTest, TableHoldsEachIdentifierOnce) {
  std::set<std::uint16_t> ids;
  for (const LanguageName& n : LanguageNames()) {
    // insert reports false in second if the identifier was there already. It is printed in hex,
    // the form used in the tables here.
    EXPECT_TRUE(ids.insert(n.id).second) << std::hex << n.id;
    EXPECT_NE(n.id, 0);
    EXPECT_STRNE(n.name, "");
  }
  // The exact count also notices a lost entry, which the checks in the loop cannot.
  EXPECT_EQ(ids.size(), 169u);
}

TEST(LanguageTextTest, LocaleNamesMapToTheirIdentifiers) {
  struct Case {
    const char* locale;
    std::uint16_t id;
  };
  // The locale name "C" and an empty name give the same identifier as en_US. Hong Kong has its own
  // and does not share that of Taiwan.
  const Case cases[] = {
      {"zh_CN", 0x0804}, {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"en_US", 0x0409},
      {"en_GB", 0x0809}, {"de_DE", 0x0407}, {"C", 0x0409},     {"", 0x0409},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LangIdFromLocaleName(QString::fromLatin1(c.locale)), c.id) << c.locale;
}

TEST(LanguageTextTest, ZeroStandsForTheSystemLanguage) {
  // The language differs from machine to machine, so two calls are compared instead of a fixed
  // name.
  EXPECT_EQ(GetLanguageName(0), GetLanguageName(GetSystemDefaultLangID()));
  EXPECT_EQ(GetSystemLanguageText(), LanguageText(GetSystemDefaultLangID()));
}

TEST(SystemDescriptionTest, DescribesTheRunningSystem) {
  EXPECT_FALSE(GetWindowsName().isEmpty());
#if defined(__linux__)
  EXPECT_TRUE(GetWindowsVersionText().startsWith(QLatin1String("Linux ")))
      << qPrintable(GetWindowsVersionText());
#endif
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen the size checks below would mean nothing, so the test ends here.
  ASSERT_NE(screen, nullptr);
  EXPECT_GT(GetScreenResolution().width(), 0);
  EXPECT_GT(GetScreenResolution().height(), 0);
}

}  // namespace
}  // namespace quillmere
