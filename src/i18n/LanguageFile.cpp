/*
 * Finds the language files and reads message captions from them. Each path is built anew on every
 * call, from programFolder() through languagesFolder() to languageFileName(), so a folder set for
 * testing applies from the next call on.
 */
#include "i18n/LanguageFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "settings/IniFile.h"

namespace quillmere {

namespace {

QString g_programFolderForTesting;

QString withSeparator(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

}  // namespace

QString programFolder() {
  if (!g_programFolderForTesting.isEmpty()) return withSeparator(g_programFolderForTesting);
  return withSeparator(QCoreApplication::applicationDirPath());
}

QString languagesFolder() {
  const QString beside = programFolder() + QStringLiteral("Languages/");
  if (QFileInfo(beside).isDir()) return beside;
  // An installed program finds its data under <prefix>/share, not in bin/.
  const QString installed =
      QDir::cleanPath(programFolder() + QStringLiteral("../share/quillmere/Languages")) +
      QLatin1Char('/');
  // With neither folder there, the one beside the executable is returned, so the path may name
  // nothing that exists.
  return QFileInfo(installed).isDir() ? installed : beside;
}

QString languageFileName(const QString& languageName) {
  QString name = languageName;
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // A dot starts an extension only when no slash follows it: "english.txt" is cut to "english",
  // while "a.b/english" stays whole.
  if (dot >= 0 && name.indexOf(QLatin1Char('/'), dot) < 0) name.truncate(dot);
  return languagesFolder() + name + QStringLiteral(".lng");
}

QString languageFileName(Language language) {
  switch (language) {
    case Language::SimplifiedChinese:
      return languageFileName(QStringLiteral("simplified chinese"));
    case Language::TraditionalChinese:
      return languageFileName(QStringLiteral("traditional chinese"));
    case Language::Automatic:
    case Language::English:
      break;
  }
  // Automatic is not resolved here and gives the English file; readLanguageText() passes
  // currentLanguage(), which has resolved it already.
  return languageFileName(QStringLiteral("english"));
}

QString readLanguageText(int number, const QString& fallback) {
  // The captions are in the language of the texts they stand over.
  const QString fileName = languageFileName(currentLanguage());
  // Language files are UTF-8 text.
  const IniFile file(QFile::encodeName(fileName).toStdString());
  const auto value = file.readValue("MessageBox", std::to_string(number));
  return value ? QString::fromStdString(*value) : fallback;
}

void setProgramFolderForTesting(const QString& folder) {
  g_programFolderForTesting = folder;
}

}  // namespace quillmere
