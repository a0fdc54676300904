/*
 * Sets the application font so that Chinese text is drawn in the forms of the interface language.
 * hanFamilyFor() picks an installed family from a ranked list for that language, and
 * applyInterfaceFont() places it behind the platform's own.
 */
#include "gui/InterfaceFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace quillmere {

namespace {

// Common families of Debian and other systems, best first.
const QStringList& simplifiedFamilies() {
  static const QStringList families = {
      QStringLiteral("Noto Sans CJK SC"),   QStringLiteral("Source Han Sans SC"),
      QStringLiteral("Source Han Sans CN"), QStringLiteral("WenQuanYi Micro Hei"),
      QStringLiteral("WenQuanYi Zen Hei"),  QStringLiteral("AR PL UMing CN")};
  return families;
}

const QStringList& traditionalFamilies() {
  static const QStringList families = {
      QStringLiteral("Noto Sans CJK TC"),   QStringLiteral("Source Han Sans TC"),
      QStringLiteral("Source Han Sans TW"), QStringLiteral("Noto Sans CJK HK"),
      QStringLiteral("AR PL UMing TW"),     QStringLiteral("AR PL UKai TW")};
  return families;
}

}  // namespace

QString hanFamilyFor(Language language, const QStringList& installed) {
  const QStringList* candidates = nullptr;
  if (language == Language::SimplifiedChinese) candidates = &simplifiedFamilies();
  if (language == Language::TraditionalChinese) candidates = &traditionalFamilies();
  if (!candidates) return {};
  // The candidates' order decides, not that of the installed list, and a name must match exactly,
  // letter case included.
  for (const QString& family : *candidates)
    if (installed.contains(family)) return family;
  return {};
}

void applyInterfaceFont(Language language) {
  // The platform's font as the program found it, before any language.
  static const QFont platformFont = QApplication::font();
  // Starting from the platform's font, not the current one, drops the Han family of an earlier
  // language when switching, for example, from Chinese to English.
  QFont font = platformFont;
  const QString han = hanFamilyFor(language, QFontDatabase::families());
  if (!han.isEmpty()) font.setFamilies({platformFont.family(), han});
  QApplication::setFont(font);
}

}  // namespace quillmere
