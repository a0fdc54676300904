#include "gui/DesktopOpener.h"

#include <QApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "gui/MessageBox.h"
#include "i18n/Text.h"

namespace quillmere {

namespace {

void report(LinkFailure onFailure, const QString& reason, const QString& link) {
  if (onFailure == LinkFailure::Report)
    MessageBox::errorOfferingCopy(QApplication::activeWindow(), linkFailureMessage(reason, link),
                                  uiText(Text::CopyAddressButton), linkAddress(link));
}

// Runs the opener on the link and reports how it ended, in one sentence: what
// the opener writes (a dozen lines about browsers it did not find) is no text
// for a user. Its standard error goes to no pipe: a browser it starts may go
// on writing there long after the opener has gone.
void runOpener(const QString& opener, const QUrl& url, const QString& link, LinkFailure onFailure) {
  auto* process = new QProcess(QCoreApplication::instance());
  process->setProgram(opener);
  process->setArguments({QString::fromLatin1(url.toEncoded())});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, link, onFailure](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;
                     report(onFailure, uiText(Text::NoLinkOpener), link);
                     process->deleteLater();
                   });
  QObject::connect(process, &QProcess::finished, process,
                   [process, link, onFailure](int exitCode, QProcess::ExitStatus status) {
                     process->deleteLater();
                     if (status == QProcess::NormalExit && exitCode == 0) return;
                     report(onFailure, uiText(Text::LinkNotOpened, {exitCode}), link);
                   });
  process->start();
}

}  // namespace

QString linkAddress(const QString& link) {
  // A mail link with its body runs to a thousand URL-encoded characters; the
  // user needs the address.
  const QUrl url(link, QUrl::TolerantMode);
  if (url.scheme() == QLatin1String("mailto")) return url.path(QUrl::FullyDecoded);
  if (url.isValid() && !url.scheme().isEmpty()) return url.toDisplayString();
  return link;
}

QString linkFailureMessage(const QString& reason, const QString& link) {
  return reason + QLatin1Char('\n') + linkAddress(link);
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
