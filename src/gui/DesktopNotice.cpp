#include "gui/DesktopNotice.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSystemTrayIcon>
#include <QVariantMap>

#include "gui/Glyphs.h"

namespace quillmere {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");

bool hasNotificationServer(const QDBusConnection& bus) {
  if (!bus.isConnected() || !bus.interface()) return false;
  const QDBusConnectionInterface* server = bus.interface();
  return server->isServiceRegistered(kService).value() ||
         server->activatableServiceNames().value().contains(kService);
}

}  // namespace

NoticeChannel showDesktopNotice(const QString& title, const QString& body,
                                const QDBusConnection& bus) {
  if (hasNotificationServer(bus)) {
    QDBusMessage notify =
        QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/Notifications"),
                                       kService, QStringLiteral("Notify"));
    // Application, replaced id, icon, summary, body, actions, hints, and the
    // server's own timeout.
    notify << QStringLiteral("Quillmere") << 0u << QStringLiteral("quillmere") << title << body
           << QStringList() << QVariantMap() << -1;
    // Not waited for: a slow server never holds the window.
    if (QDBusConnection(bus).send(notify)) return NoticeChannel::NotificationServer;
  }
  if (!QSystemTrayIcon::isSystemTrayAvailable() || !QSystemTrayIcon::supportsMessages())
    return NoticeChannel::None;
  // One icon for the program's life, shown only once a notice needs it.
  static QSystemTrayIcon* tray = [] {
    auto* icon = new QSystemTrayIcon(programIcon());
    icon->show();
    return icon;
  }();
  tray->showMessage(title, body, programIcon());
  return NoticeChannel::TrayMessage;
}

}  // namespace quillmere
