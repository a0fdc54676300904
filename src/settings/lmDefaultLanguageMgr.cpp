/*
 * Finds the language name used to pick a language file. A per-user setting stored under the
 * application's name wins; without it, the system's language identifier is mapped to one of three
 * names, with English for unlisted identifiers.
 */
#include "settings/lmDefaultLanguageMgr.h"

#include "settings/SystemLanguage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace quillmere {

QString LanguageNameFromLangId(std::uint16_t langId) {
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

QString GetSystemLanguageName() {
  return LanguageNameFromLangId(GetSystemDefaultLangID());
}

QString GetDefaultLanguageName(const QString& executablePath) {
  QString path = executablePath.trimmed();
  if (path.isEmpty()) path = QCoreApplication::applicationFilePath();
  // Drops the folder and the last extension: "/opt/tool.v2.exe" gives "tool.v2".
  const QString application = QFileInfo(path).completeBaseName();
  const QSettings registry(QSettings::NativeFormat, QSettings::UserScope,
                           QStringLiteral("LumaretSoft"), application);
  return registry.value(QStringLiteral("Default/languagedefault"), GetSystemLanguageName())
      .toString();
}

}  // namespace quillmere
