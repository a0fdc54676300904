#pragma once

#include <QString>

#include <cstdint>

namespace quillmere {

// The user's locale name as Qt reads it: LC_ALL, else LC_MESSAGES, else
// LANG, without its code set and modifier ("zh_CN" for "zh_CN.UTF-8");
// empty for none, "C" and "POSIX". Read anew on every call.
QString systemLocaleName();

// The language identifier (LCID) of a locale name, as ICU maps it
// (uloc_getLCID): zh_CN 2052, zh_TW 1028, en_US 1033; a name ICU cannot map
// gives 1033. The feedback mail reports the system language in this form.
std::uint16_t langIdFromLocaleName(const QString& name);

// The language identifier of the user's locale.
std::uint16_t systemLanguageId();

}  // namespace quillmere
