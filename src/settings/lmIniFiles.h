#pragma once

#include <QString>

namespace quillmere {

// One value of an INI file, or defaultValue when the file, the section or the
// key is missing. Sections and keys match ignoring case; the file is read as
// UTF-8.
QString ReadIniString(const QString& fileName, const QString& section, const QString& key,
                      const QString& defaultValue);

}  // namespace quillmere
