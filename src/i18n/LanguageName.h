#pragma once

#include <QString>

#include <cstdint>

namespace quillmere {

// The language name that picks a language file, for a language identifier
// (LCID): "traditional chinese" for 1028, 3076, 5124, "simplified
// chinese" for 2052, 4100, else "english".
QString languageNameForLangId(std::uint16_t langId);

// The language name of the system language.
QString systemLanguageName();

// The language name that picks the language file: the per-user value
// "languagedefault" (QSettings, native format, organisation "LumaretSoft",
// application the executable's base name, key "Default/languagedefault"),
// else the system's. An empty path means the running executable. Reading
// creates nothing.
QString defaultLanguageName(const QString& executablePath);

}  // namespace quillmere
