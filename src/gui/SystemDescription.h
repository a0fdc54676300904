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

// The English name of a language identifier, empty for one not known.
QString languageNameOf(std::uint16_t languageId);
// "<four upper-case hex digits> ( <name> )".
QString languageText(std::uint16_t languageId);
// languageText of the system language.
QString systemLanguageText();

}  // namespace quillmere
