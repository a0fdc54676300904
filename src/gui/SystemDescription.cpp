/*
 * Describes the running system as text for a reader: its name, kernel, screen size and language,
 * looked up at each call.
 */
#include "gui/SystemDescription.h"

#include <sys/utsname.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

#include <algorithm>

#include "gui/LanguageNames.h"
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
  // Used only when uname fails; Qt gives the kernel type in lower case, such as "linux".
  return QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
}

QSize screenResolution() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  // Qt reports the size in scaled units: 1280x720 at a ratio of 1.5 becomes 1920x1080.
  return screen->size() * screen->devicePixelRatio();
}

QString languageNameOf(std::uint16_t languageId) {
  const auto names = languageNames();
  const auto found = std::find_if(names.begin(), names.end(),
                                  [&](const LanguageName& n) { return n.id == languageId; });
  return found == names.end() ? QString() : QString::fromLatin1(found->name);
}

QString languageText(std::uint16_t languageId) {
  // Identifier 1034 is 40a in hex, padded to "040a" and raised to "040A"; the name is appended
  // afterwards and keeps its case.
  return QStringLiteral("%1").arg(languageId, 4, 16, QLatin1Char('0')).toUpper() +
         QStringLiteral(" ( ") + languageNameOf(languageId) + QStringLiteral(" )");
}

QString systemLanguageText() {
  return languageText(systemLanguageId());
}

}  // namespace quillmere
