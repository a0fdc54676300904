/*
 * Describes the running system as text: its name and version, the screen size and the language.
 * WindowsKind, WindowsKindName and FormatWindowsVersionText work only on the numbers they are
 * given, so they give the same result on any platform. On Windows the version record supplies
 * those numbers; elsewhere Qt and uname supply the texts directly and the three are not used here.
 */
#include "about/lmWinVersion.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

#include <algorithm>

#include "about/LanguageNames.h"
#include "settings/SystemLanguage.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/utsname.h>
#endif

namespace quillmere {
namespace {}  // namespace

int WindowsKind(unsigned platformId, unsigned major, unsigned minor, const QString& servicePack) {
  const QString service = servicePack.trimmed();
  if (platformId == kPlatformWin9x) {
    // The minor version alone splits this family: below 10, then 10 to 89, then exactly 90. The
    // service letter selects the later edition, so minor 10 with " A " trims to "A" and gives 4,
    // while "a" gives 3.
    if (minor < 10) return service == QLatin1String("B") ? 2 : 1;
    if (minor < 90) return service == QLatin1String("A") ? 4 : 3;
    return minor == 90 ? 5 : 0;
  }
  if (platformId == kPlatformWinNT) {
    switch (major) {
      case 3:
        // Versions 3.1, 3.5 and 3.51 arrive as minor 1, 5 and 51; other minors have no kind.
        return minor == 1 ? 6 : minor == 5 ? 7 : minor == 51 ? 8 : 0;
      case 4:
        return 9;
      case 5:
        return minor == 0 ? 10 : minor == 1 ? 11 : 0;
      default:
        return 0;
    }
  }
  return 0;
}

QString WindowsKindName(int kind, unsigned minor) {
  switch (kind) {
    case 1:
      return QStringLiteral("Windows 95");
    case 2:
      return QStringLiteral("Windows 95 OSR2");
    case 3:
      return QStringLiteral("Windows 98");
    case 4:
      return QStringLiteral("Windows 98 SE");
    case 5:
      return QStringLiteral("Windows ME");
    case 6:
    case 7:
    case 8:
      return QStringLiteral("Windows NT 3.") + QString::number(minor);
    case 9:
      return QStringLiteral("Windows NT 4.") + QString::number(minor);
    case 10:
      return QStringLiteral("Windows 2000");
    case 11:
      return QStringLiteral("Windows XP");
    default:
      return {};
  }
}

QString FormatWindowsVersionText(unsigned platformId, unsigned major, unsigned minor,
                                 std::uint32_t build, const QString& servicePack) {
  QString family;
  switch (platformId) {
    case kPlatformWin32s:
      family = QStringLiteral("32s");
      break;
    case kPlatformWin9x:
      // Version 4.90 also counts as 98 here, although WindowsKindName calls it ME. A build of
      // 0x040A08AE keeps 0x08AE and prints as 2222.
      family =
          major > 4 || (major == 4 && minor >= 10) ? QStringLiteral("98") : QStringLiteral("95");
      // The high word of a 9x build number holds the version again.
      build &= 0xFFFFu;
      break;
    case kPlatformWinNT:
      family = QStringLiteral("NT");
      break;
    default:
      // Not reported by any supported system; the number still tells it apart.
      family = QString::number(platformId);
      break;
  }
  // Minor is padded to two digits and build to three: platform 2, version 5.1, build 2600 and
  // "Service Pack 2" give "Win NT Build 5.01.2600 Service Pack 2". One arg call fills all five
  // markers, so a percent sign in the service text is not taken for a marker.
  const QString text =
      QStringLiteral("Win %1 Build %2.%3.%4 %5")
          .arg(family, QString::number(major),
               QStringLiteral("%1").arg(minor, 2, 10, QLatin1Char('0')),
               QStringLiteral("%1").arg(build, 3, 10, QLatin1Char('0')), servicePack);
  // Without a service text the pattern ends in a blank, which goes here.
  return text.trimmed();
}

#if defined(_WIN32)

namespace {

OSVERSIONINFOA VersionRecord() {
  OSVERSIONINFOA info{};
  // Must be set before the call: GetVersionExA tells by the size which form of the record it has
  // to fill.
  info.dwOSVersionInfoSize = sizeof info;
  GetVersionExA(&info);
  return info;
}

}  // namespace

QString GetWindowsName() {
  const OSVERSIONINFOA info = VersionRecord();
  return WindowsKindName(WindowsKind(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion,
                                     QString::fromLocal8Bit(info.szCSDVersion)),
                         info.dwMinorVersion);
}

QString GetWindowsVersionText() {
  const OSVERSIONINFOA info = VersionRecord();
  return FormatWindowsVersionText(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion,
                                  info.dwBuildNumber, QString::fromLocal8Bit(info.szCSDVersion));
}

#else

QString GetWindowsName() {
  return QSysInfo::prettyProductName();
}

QString GetWindowsVersionText() {
  utsname names{};
  if (::uname(&names) == 0)
    return QString::fromLocal8Bit(names.sysname) + QLatin1Char(' ') +
           QString::fromLocal8Bit(names.release);
  return QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
}

#endif

QSize GetScreenResolution() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  // Qt measures in device-independent pixels; 1280 by 720 at a ratio of 1.5 becomes 1920 by 1080.
  return screen->size() * screen->devicePixelRatio();
}

QString GetLanguageName(std::uint16_t languageId) {
  if (languageId == 0) languageId = GetSystemDefaultLangID();
  const auto names = LanguageNames();
  const auto found = std::find_if(names.begin(), names.end(),
                                  [&](const LanguageName& n) { return n.id == languageId; });
  return found == names.end() ? QString() : QString::fromLatin1(found->name);
}

QString LanguageText(std::uint16_t languageId) {
  // Only the number is upper-cased, before the name is appended. Identifier 0 prints as "0000" but
  // carries the name of the system default language; an unknown one leaves the name blank.
  return QStringLiteral("%1").arg(languageId, 4, 16, QLatin1Char('0')).toUpper() +
         QStringLiteral(" ( ") + GetLanguageName(languageId) + QStringLiteral(" )");
}

QString GetSystemLanguageText() {
  return LanguageText(GetSystemDefaultLangID());
}

}  // namespace quillmere
