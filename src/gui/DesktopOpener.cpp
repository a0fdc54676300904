#include "gui/DesktopOpener.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <algorithm>
#include <memory>

#include "gui/MessageBox.h"
#include "i18n/Text.h"

namespace quillmere {

namespace {

void report(LinkFailure onFailure, const QString& reason, const QString& link) {
  if (onFailure == LinkFailure::Report)
    MessageBox::error(QApplication::activeWindow(), linkFailureMessage(reason, link));
}

// Runs the opener on the link and reports how it ended. Its standard error
// goes into a file, not a pipe: a browser it starts may go on writing there
// long after the opener has gone.
void runOpener(const QString& opener, const QUrl& url, const QString& link, LinkFailure onFailure) {
  auto complaints = std::make_shared<QTemporaryFile>();
  auto* process = new QProcess(QCoreApplication::instance());
  process->setProgram(opener);
  process->setArguments({QString::fromLatin1(url.toEncoded())});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  if (complaints->open()) process->setStandardErrorFile(complaints->fileName());
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, link, onFailure](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;
                     report(onFailure, uiText(Text::NoLinkOpener), link);
                     process->deleteLater();
                   });
  QObject::connect(
      process, &QProcess::finished, process,
      [process, complaints, link, onFailure](int exitCode, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status == QProcess::NormalExit && exitCode == 0) return;
        QString reason = uiText(Text::LinkNotOpened, {exitCode});
        const QString words = QString::fromLocal8Bit(complaints->readAll()).trimmed();
        if (!words.isEmpty()) reason += QLatin1Char('\n') + words;
        report(onFailure, reason, link);
      });
  process->start();
}

}  // namespace

QString linkFailureMessage(const QString& reason, const QString& link) {
  // A link holds no blank the box could wrap at, and a mail link with its
  // body runs to a thousand characters: its middle gives way to an ellipsis
  // where it would be wider than the text of a message box gets (Qt keeps the
  // box within half the screen, at most 500 pixels, icon and margins taken).
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->availableGeometry().width() : 800;
  const int width = std::min(screenWidth / 2, 500) - 140;
  const QString shown = QFontMetrics(QApplication::font("QMessageBox"))
                            .elidedText(link, Qt::ElideMiddle, std::max(width, 200));
  return reason + QStringLiteral(" \r\n( ") + shown + QStringLiteral(" )");
}

void openLink(const QString& link, LinkFailure onFailure) {
  const QUrl url(link, QUrl::TolerantMode);
  if (!url.isValid() || url.scheme().isEmpty()) {
    report(onFailure, uiText(Text::LinkNotValid), link);
    return;
  }
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    if (!QDesktopServices::openUrl(url)) report(onFailure, uiText(Text::NoLinkOpener), link);
    return;
  }
  runOpener(opener, url, link, onFailure);
}

}  // namespace quillmere
