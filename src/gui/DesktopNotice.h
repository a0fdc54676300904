#pragma once

#include <QDBusConnection>
#include <QString>

namespace quillmere {

// How a notice reached the desktop.
enum class NoticeChannel {
  NotificationServer,  // org.freedesktop.Notifications on the bus
  TrayMessage,         // a balloon of a tray icon, where there is a tray
  None,                // neither exists: nothing is shown
};

// Shows a short notice (a title and one line) on the desktop without waiting
// for it: through the notification server on bus when one runs or can be
// started there, else as a tray message where a tray exists.
NoticeChannel showDesktopNotice(const QString& title, const QString& body,
                                const QDBusConnection& bus = QDBusConnection::sessionBus());

}  // namespace quillmere
