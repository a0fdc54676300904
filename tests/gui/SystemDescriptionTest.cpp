/*
 * Checks the texts and numbers that describe the running system: the language identifier with its
 * name, the system name and version, and the screen size. Fixed identifiers test the formatting,
 * while values that depend on the machine are only checked for form or against each other.
 */
#include "gui/SystemDescription.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>

#include <set>

#include "gui/LanguageNames.h"
#include "i18n/SystemLanguage.h"
#include "support/QStringPrinter.h"

namespace quillmere {
namespace {

TEST(LanguageTextTest, IdentifierInHexAndItsName) {
  struct Case {
    const char* name;
    std::uint16_t id;
    const char* text;
  };
  // The identifier is written as four hex digits with leading zeros, so 0x0435 gives 0435. An
  // unknown one keeps the brackets around an empty name.
  const Case cases[] = {
      {"Simplified Chinese", 0x0804, "0804 ( China, Chinese Simplified )"},
      {"Traditional Chinese", 0x0404, "0404 ( Taiwan, Chinese Traditional )"},
      {"last of the table", 0x0435, "0435 ( Zulu )"},
      {"upper-case hex digits", 0x2C0A, "2C0A ( Spanish Argentina )"},
      {"name kept as listed", 0x240C, "240C ( Congo (DRC )"},
      {"missing identifier leaves two spaces", 0x1234, "1234 (  )"},
  };
  for (const auto& c : cases) EXPECT_EQ(languageText(c.id), QString::fromLatin1(c.text)) << c.name;
}

TEST(LanguageTextTest, TableHoldsEachIdentifierOnce) {
  std::set<std::uint16_t> ids;
  for (const LanguageName& n : languageNames()) {
    // insert() reports false for an identifier already in the set, so a duplicate is printed in
    // hex.
    EXPECT_TRUE(ids.insert(n.id).second) << std::hex << n.id;
    EXPECT_NE(n.id, 0);
    EXPECT_STRNE(n.name, "");
  }
  EXPECT_EQ(ids.size(), 169u);
}

TEST(LanguageTextTest, TheMailNamesTheSystemLanguage) {
  EXPECT_EQ(systemLanguageText(), languageText(systemLanguageId()));
}

TEST(SystemDescriptionTest, DescribesTheRunningSystem) {
  EXPECT_FALSE(systemName().isEmpty());
  EXPECT_TRUE(systemVersionText().startsWith(QLatin1String("Linux ")))
      << qPrintable(systemVersionText());
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_GT(screenResolution().width(), 0);
  EXPECT_GT(screenResolution().height(), 0);
}

}  // namespace
}  // namespace quillmere
