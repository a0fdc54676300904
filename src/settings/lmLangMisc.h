#pragma once

#include <QString>

namespace quillmere {

// The folder of the running executable, ending in a separator.
QString GetAppFolder();

// GetAppFolder followed by "Languages" and a separator.
QString GetLanguagesFolder();

// The language file of a language name: GetLanguagesFolder, the name, with
// its extension (from a dot in the name on) set to ".lng".
QString GetLanguageFileName(const QString& languageName);

// The value of key `number` in section "MessageBox" of the current language
// file, or defaultValue. The name and the file are looked up on every call.
QString ReadLanguageText(int number, const QString& defaultValue);

// Tests put their language files elsewhere; an empty folder restores the
// executable's.
void SetAppFolderOverride(const QString& folder);

}  // namespace quillmere
