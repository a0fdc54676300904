#pragma once

#include <QString>

#include "i18n/Language.h"

namespace quillmere {

// The folder of the running executable, ending in a separator.
QString programFolder();

// The "Languages" folder beside the executable, else the installed one under
// <prefix>/share/quillmere; ends in a separator.
QString languagesFolder();

// The language file of a language name: languagesFolder(), the name, with
// its extension (from a dot in the name on) set to ".lng".
QString languageFileName(const QString& languageName);

// The language file of an interface language: "english", "simplified
// chinese" or "traditional chinese" in languagesFolder().
QString languageFileName(Language language);

// The value of key `number` in section "MessageBox" of the language file of
// the interface language, or fallback. The file is read on every call.
QString readLanguageText(int number, const QString& fallback);

// Tests put their language files elsewhere; an empty folder restores the
// executable's.
void setProgramFolderForTesting(const QString& folder);

}  // namespace quillmere
