#pragma once

#include <QString>

#include <cstdint>

namespace quillmere {

// The user's locale name as Qt reads it: LC_ALL, else LC_MESSAGES, else
// LANG, without its code set and modifier ("zh_CN" for "zh_CN.UTF-8");
// empty for none, "C" and "POSIX". Read anew on every call.
QString SystemLocaleName();

// The Windows language identifier of a locale name (ICU's uloc_getLCID):
// zh_CN 2052, zh_TW 1028, en_US 1033; a name ICU cannot map gives 1033.
std::uint16_t LangIdFromLocaleName(const QString& name);

// The system's default language identifier, from the user's locale.
std::uint16_t GetSystemDefaultLangID();

}  // namespace quillmere
