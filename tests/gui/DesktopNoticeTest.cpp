/*
 * Tests the desktop notice against a private D-Bus session bus, so neither the machine's own bus
 * nor its notification server takes part. The fixture starts a dbus-daemon and reads the address
 * it prints; the tests then open named connections to it, one playing the server and one the
 * window. The first test follows a notice to a listener that records the call, the others are the
 * cases in which no server can be reached.
 */
#include "gui/DesktopNotice.h"

#include <gtest/gtest.h>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>
#include <QVariantMap>

#include "support/Files.h"
#include "support/QStringPrinter.h"
#include "support/TempTree.h"

namespace quillmere {
namespace {

// One Notify call as the notification server got it.
struct Notified {
  // The parts of a call that the test compares; the replaced id, the actions and the hints are not
  // kept.
  QString application, icon, summary, body;
  int timeout = 0;
};

// A notification server of the test's own: it records every Notify call.
class NotificationListener : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  QList<Notified> calls;

 public slots:
  // Qt derives the D-Bus signature from these parameter types, so the unused ones must stay too:
  // without them a client's Notify call would find no matching method.
  uint Notify(const QString& application, uint replaces, const QString& icon,
              const QString& summary, const QString& body, const QStringList& actions,
              const QVariantMap& hints, int timeout) {
    (void)replaces;
    (void)actions;
    (void)hints;
    // The call is stored before the id is returned, so the first id is 1 and never 0, which the
    // protocol does not allow as an id.
    calls.push_back({application, icon, summary, body, timeout});
    return static_cast<uint>(calls.size());
  }
};

// A session bus of the test's own, started by the test and ended with it.
class DesktopNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    // A skip here leaves out the test body, but TearDown still runs and must cope with a daemon
    // that was never started.
    if (daemon.isEmpty()) GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus)";
    // A session bus of its own configuration: no service directories, so
    // no notification server of the machine can be started on it. The socket
    // goes to /tmp, whose path fits a socket's name.
    const std::string config = m_tree.path("session.conf");
    test::writeFile(config,
                    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                    "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                    "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                    "<auth>EXTERNAL</auth><policy context=\"default\">"
                    "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                    "<allow own=\"*\"/></policy></busconfig>\n");
    // With --nofork the daemon stays the direct child of this process and can be killed through
    // m_daemon. With --print-address it writes its address as one line on standard output once it
    // listens.
    m_daemon.start(daemon, {QStringLiteral("--config-file=") + QString::fromStdString(config),
                            QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                            QStringLiteral("--print-address")});
    ASSERT_TRUE(m_daemon.waitForStarted()) << m_daemon.errorString().toStdString();
    // The address may arrive in pieces, so this waits for a whole line. It ends as well when the
    // daemon exits or stays silent until the wait times out; the address is then empty and the
    // assertion below shows the daemon's complaint.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead()) {
    }
    m_address = QString::fromLocal8Bit(m_daemon.readLine()).trimmed();
    ASSERT_FALSE(m_address.isEmpty()) << m_daemon.readAllStandardError().toStdString();
  }
  void TearDown() override {
    // Qt keeps connections by name for the whole process. They are dropped here, before the daemon
    // dies, so that the next test does not get a dead connection back under the same name.
    for (const QString& name : {QStringLiteral("server"), QStringLiteral("window")})
      QDBusConnection::disconnectFromBus(name);
    if (m_daemon.state() == QProcess::NotRunning) return;
    m_daemon.kill();
    m_daemon.waitForFinished();
  }

  // Use "server" or "window" as the name, as TearDown closes just these two; a connection under
  // another name must be closed by its test.
  QDBusConnection connect(const QString& name) const {
    return QDBusConnection::connectToBus(m_address, name);
  }

  // Declared before the daemon and so destroyed after it: the configuration file outlasts the
  // process that reads it.
  test::TempTree m_tree;
  QProcess m_daemon;
  QString m_address;
};

TEST_F(DesktopNoticeTest, TheNotificationServerOnTheBusGetsTheTitleAndTheLine) {
  NotificationListener listener;
  QDBusConnection server = connect(QStringLiteral("server"));
  ASSERT_TRUE(server.isConnected());
  ASSERT_TRUE(server.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &listener,
                                    QDBusConnection::ExportAllSlots));
  // The name is claimed last. Once it is visible on the bus a client may call, and the object must
  // be there by then.
  ASSERT_TRUE(server.registerService(QStringLiteral("org.freedesktop.Notifications")));

  const QDBusConnection window = connect(QStringLiteral("window"));
  const QString body = QStringLiteral("Pages: 3 cleaned, 1 unchanged, 0 failed; 页面");
  EXPECT_EQ(showDesktopNotice(QStringLiteral("Quillmere: the run has finished"), body, window),
            NoticeChannel::NotificationServer);
  // The listener lives in this thread, so its slot needs the event loop, which the macro keeps
  // running while it waits.
  QTRY_COMPARE_WITH_TIMEOUT(listener.calls.size(), 1, 30000);
  const Notified& call = listener.calls.front();
  EXPECT_EQ(call.application, QStringLiteral("Quillmere"));
  EXPECT_EQ(call.icon, QStringLiteral("quillmere"));
  EXPECT_EQ(call.summary, QStringLiteral("Quillmere: the run has finished"));
  EXPECT_EQ(call.body, body);
  // In the notification protocol -1 leaves the display time to the server.
  EXPECT_EQ(call.timeout, -1);
}

TEST_F(DesktopNoticeTest, WithoutAServerOrABusNothingIsSentWhereThereIsNoTray) {
  if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "this platform has a tray";
  // This bus works but nobody on it owns the notification name, which is a different case from the
  // unconnected bus further down.
  const QDBusConnection window = connect(QStringLiteral("window"));
  ASSERT_TRUE(window.isConnected());
  EXPECT_EQ(showDesktopNotice(QStringLiteral("t"), QStringLiteral("b"), window),
            NoticeChannel::None);
  // Nothing listens at this path, so the connection object exists but is not connected; the notice
  // must report None instead of failing.
  const QDBusConnection none = QDBusConnection::connectToBus(
      QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("none"));
  EXPECT_FALSE(none.isConnected());
  EXPECT_EQ(showDesktopNotice(QStringLiteral("t"), QStringLiteral("b"), none), NoticeChannel::None);
  QDBusConnection::disconnectFromBus(QStringLiteral("none"));
}

}  // namespace
}  // namespace quillmere

#include "DesktopNoticeTest.moc"
