#pragma once

#include <QDir>
#include <QString>

#include <string>

#include "i18n/LanguageFile.h"
#include "support/Files.h"
#include "support/TempTree.h"

namespace quillmere::test {

// A program folder of the test's own with an empty "Languages" folder, where
// the message-box captions are looked for during the life of the object.
class TempLanguageFiles {
 public:
  TempLanguageFiles() : m_folder(QString::fromStdString(m_tree.path("program"))) {
    QDir().mkpath(m_folder + QStringLiteral("/Languages"));
    setProgramFolderForTesting(m_folder);
  }
  ~TempLanguageFiles() { setProgramFolderForTesting(QString()); }
  TempLanguageFiles(const TempLanguageFiles&) = delete;
  TempLanguageFiles& operator=(const TempLanguageFiles&) = delete;

  const QString& programFolder() const { return m_folder; }
  void write(const QString& name, const std::string& text) const {
    writeFile((m_folder + QStringLiteral("/Languages/") + name).toStdString(), text);
  }

 private:
  TempTree m_tree;
  QString m_folder;
};

}  // namespace quillmere::test
