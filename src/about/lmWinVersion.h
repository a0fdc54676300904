#pragma once

#include <QSize>
#include <QString>
#include <cstdint>

namespace quillmere {

// Platform identifiers of the Windows version record.
inline constexpr unsigned kPlatformWin32s = 0;
inline constexpr unsigned kPlatformWin9x = 1;
inline constexpr unsigned kPlatformWinNT = 2;

// The kind of Windows (1 to 11) whose name the feedback mail shows, or 0 for a
// system that has no name of its own here. The service text is compared
// after trimming, exactly.
int WindowsKind(unsigned platformId, unsigned major, unsigned minor, const QString& servicePack);
// The name of a kind; the NT 3 and NT 4 names carry the minor version.
QString WindowsKindName(int kind, unsigned minor);
// "Win <family> Build <major>.<minor>.<build> <service text>", trimmed.
QString FormatWindowsVersionText(unsigned platformId, unsigned major, unsigned minor,
                                 std::uint32_t build, const QString& servicePack);

// The running system's name (on Linux its pretty name) and version (on Linux
// the kernel's name and release).
QString GetWindowsName();
QString GetWindowsVersionText();

// Of the primary screen, in device pixels; empty without a screen.
QSize GetScreenResolution();

// The English name of a language identifier, empty for one not known;
// 0 stands for the system default language.
QString GetLanguageName(std::uint16_t languageId);
// "<four upper-case hex digits> ( <name> )".
QString LanguageText(std::uint16_t languageId);
// LanguageText of the system's default language (GetSystemDefaultLangID).
QString GetSystemLanguageText();

}  // namespace quillmere
