/*
 * Turns the locale named by the environment into a numeric language identifier, with US English as
 * the fallback.
 */
#include "i18n/SystemLanguage.h"

#include <QByteArray>
#include <QRegularExpression>

#include <unicode/uloc.h>

namespace quillmere {

namespace {
constexpr std::uint16_t kEnglishUs = 1033;
}

QString systemLocaleName() {
  QString name;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    name = qEnvironmentVariable(variable);
    // The first variable that is not empty decides, even if it says "C" and a later one names a
    // language.
    if (!name.isEmpty()) break;
  }
  const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[.@]")));
  if (cut >= 0) name.truncate(cut);
  if (name == QLatin1String("C") || name == QLatin1String("POSIX")) return {};
  return name;
}

std::uint16_t langIdFromLocaleName(const QString& name) {
  if (name.isEmpty()) return kEnglishUs;
  QByteArray id = name.toLatin1();
  // ICU identifiers join their parts with an underscore, so "zh-TW" becomes "zh_TW".
  id.replace('-', '_');
  const std::uint32_t lcid = uloc_getLCID(id.constData());
  const std::uint16_t langId = static_cast<std::uint16_t>(lcid & 0xFFFF);
  // ICU answers 0 for a name it cannot map.
  return langId == 0 ? kEnglishUs : langId;
}

std::uint16_t systemLanguageId() {
  return langIdFromLocaleName(systemLocaleName());
}

}  // namespace quillmere
