/*
 * Chooses the language name that selects a language file. A name stored for the user wins;
 * otherwise the system's language identifier is mapped to one of three fixed names.
 */
#include "i18n/LanguageName.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

#include "i18n/SystemLanguage.h"

namespace quillmere {

QString languageNameForLangId(std::uint16_t langId) {
  switch (langId) {
    case 1028:
    case 3076:
    case 5124:
      return QStringLiteral("traditional chinese");
    case 2052:
    case 4100:
      return QStringLiteral("simplified chinese");
    default:
      return QStringLiteral("english");
  }
}

QString systemLanguageName() {
  return languageNameForLangId(systemLanguageId());
}

QString defaultLanguageName(const QString& executablePath) {
  QString path = executablePath.trimmed();
  if (path.isEmpty()) path = QCoreApplication::applicationFilePath();
  // Only the last extension is cut off, so an executable "tool.v2.exe" reads the settings of
  // "tool.v2".
  const QString application = QFileInfo(path).completeBaseName();
  const QSettings stored(QSettings::NativeFormat, QSettings::UserScope,
                         QStringLiteral("LumaretSoft"), application);
  // The system's name is worked out on every call, even when a stored value then replaces it.
  return stored.value(QStringLiteral("Default/languagedefault"), systemLanguageName()).toString();
}

}  // namespace quillmere
