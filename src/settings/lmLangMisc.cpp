/*
 * Locates the language file and reads message box texts from it. ReadLanguageText joins the steps:
 * the default language name becomes a path under the languages folder, and the numbered key is
 * read there. The folder override is shared by all path functions, so setting it redirects later
 * lookups too.
 */
#include "settings/lmLangMisc.h"

#include "settings/lmDefaultLanguageMgr.h"
#include "settings/lmIniFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace quillmere {

namespace {
QString g_appFolderOverride;

QString WithSeparator(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}
}  // namespace

QString GetAppFolder() {
  if (!g_appFolderOverride.isEmpty()) return WithSeparator(g_appFolderOverride);
  return WithSeparator(QCoreApplication::applicationDirPath());
}

QString GetLanguagesFolder() {
  const QString beside = GetAppFolder() + QStringLiteral("Languages/");
  if (QFileInfo(beside).isDir()) return beside;
  // An installed program finds its data under <prefix>/share, not in bin/.
  const QString installed =
      QDir::cleanPath(GetAppFolder() + QStringLiteral("../share/quillmere/Languages")) +
      QLatin1Char('/');
  // When neither folder exists, the path beside the program is returned, so callers still get a
  // usable name.
  return QFileInfo(installed).isDir() ? installed : beside;
}

QString GetLanguageFileName(const QString& languageName) {
  QString name = languageName;
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // A dot counts as an extension if no slash follows it: "english.txt" becomes "english", while
  // "v1.2/english" stays whole.
  if (dot >= 0 && name.indexOf(QLatin1Char('/'), dot) < 0) name.truncate(dot);
  return GetLanguagesFolder() + name + QStringLiteral(".lng");
}

QString ReadLanguageText(int number, const QString& defaultValue) {
  const QString fileName = GetLanguageFileName(GetDefaultLanguageName(QString()));
  return ReadIniString(fileName, QStringLiteral("MessageBox"), QString::number(number),
                       defaultValue);
}

void SetAppFolderOverride(const QString& folder) {
  g_appFolderOverride = folder;
}

}  // namespace quillmere
