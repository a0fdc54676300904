#pragma once

#include <QString>

namespace quillmere {

// The folder of the running executable, ending in a separator.
QString programFolder();

// The "Languages" folder beside the executable, else the installed one under
// <prefix>/share/quillmere; ends in a separator.
QString languagesFolder();

// The language file of a language name: languagesFolder(), the name, with
// its extension (from a dot in the name on) set to ".lng".
QString languageFileName(const QString& languageName);

// The value of key `number` in section "MessageBox" of the current language
// file, or fallback. The name and the file are looked up on every call.
QString readLanguageText(int number, const QString& fallback);

// Tests put their language files elsewhere; an empty folder restores the
// executable's.
void setProgramFolderForTesting(const QString& folder);

}  // namespace quillmere
