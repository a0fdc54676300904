/*
 * Reads one INI value through TProfileIni, passing the file name in the file system's encoding and
 * the other strings as UTF-8.
 */
#include "settings/lmIniFiles.h"

#include "settings/ProfileIni.h"

#include <QFile>

namespace quillmere {

QString ReadIniString(const QString& fileName, const QString& section, const QString& key,
                      const QString& defaultValue) {
  const TProfileIni ini(QFile::encodeName(fileName).toStdString());
  const auto value = ini.ReadValue(section.toStdString(), key.toStdString());
  return value ? QString::fromStdString(*value) : defaultValue;
}

}  // namespace quillmere
