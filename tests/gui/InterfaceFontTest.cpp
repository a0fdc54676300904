/*
 * Checks which installed font family hanFamilyFor() picks for an interface language, by running
 * one table of languages, installed families and expected results through it.
 */
#include "gui/InterfaceFont.h"

#include <gtest/gtest.h>

#include "support/QStringPrinter.h"

namespace quillmere {
namespace {

TEST(InterfaceFontTest, TheHanFamilyFollowsTheLanguageAndWhatIsInstalled) {
  const QStringList both = {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK JP"),
                            QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK TC")};
  // None of the Noto families is listed here, so Simplified has to fall back to WenQuanYi Zen Hei
  // and Traditional to AR PL UMing TW.
  const QStringList others = {QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Zen Hei"),
                              QStringLiteral("AR PL UMing TW")};
  struct Case {
    const char* name;
    Language language;
    QStringList installed;
    // Empty means that no Han family is named: English gets that even with the CJK fonts
    // installed, Traditional when DejaVu Sans is the sole family.
    QString family;
  };
  const Case cases[] = {
      {"Simplified", Language::SimplifiedChinese, both, QStringLiteral("Noto Sans CJK SC")},
      {"Traditional", Language::TraditionalChinese, both, QStringLiteral("Noto Sans CJK TC")},
      {"English takes the platform's", Language::English, both, QString()},
      {"Simplified from another family", Language::SimplifiedChinese, others,
       QStringLiteral("WenQuanYi Zen Hei")},
      {"Traditional from another family", Language::TraditionalChinese, others,
       QStringLiteral("AR PL UMing TW")},
      {"none installed", Language::TraditionalChinese, {QStringLiteral("DejaVu Sans")}, QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(hanFamilyFor(c.language, c.installed), c.family) << c.name;
}

}  // namespace
}  // namespace quillmere
