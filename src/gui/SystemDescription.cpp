/*
 * Collects facts about the system from Qt, uname and the C library; the functions share no state.
 */
#include "gui/SystemDescription.h"

#include <langinfo.h>
#include <sys/utsname.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

#include "i18n/SystemLanguage.h"

namespace quillmere {

QString systemName() {
  return QSysInfo::prettyProductName();
}

QString systemVersionText() {
  utsname names{};
  if (::uname(&names) == 0)
    return QString::fromLocal8Bit(names.sysname) + QLatin1Char(' ') +
           QString::fromLocal8Bit(names.release);
  // Stands in when uname fails; Qt gives the kernel type in lower case.
  return QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
}

QSize screenResolution() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  // Qt counts in device-independent pixels: 1280 by 720 at a ratio of 1.5 gives 1920 by 1080.
  return screen->size() * screen->devicePixelRatio();
}

// Needs the application object first: until the locale is set, nl_langinfo describes the "C"
// locale.
QString systemCharsetText() {
  // The program runs with the user's locale (Qt sets it at start).
  const QString codeset = QString::fromLatin1(::nl_langinfo(CODESET));
  const QString locale = systemLocaleName();
  return locale.isEmpty() ? codeset : codeset + QStringLiteral(" (") + locale + QLatin1Char(')');
}

}  // namespace quillmere
