#pragma once

#include <QSize>
#include <QString>

#include <cstdint>

namespace quillmere {

// What the feedback mail tells about the running system.

// The system's name as its os-release file gives it ("Debian GNU/Linux 12
// (bookworm)").
QString systemName();
// The kernel's name and release, as uname gives them ("Linux 6.1.0-13-amd64").
QString systemVersionText();

// Of the primary screen, in device pixels; empty without a screen.
QSize screenResolution();

// The code set of the user's locale and the locale's name: "UTF-8 (zh_CN)";
// the code set alone where no locale is set.
QString systemCharsetText();

}  // namespace quillmere
