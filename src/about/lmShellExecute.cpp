/*
 * Turns a link or a file name into a URL and hands it to the desktop, or to a replacement opener
 * when one is set. ShellTargetUrl picks the form of the URL; ShellExecuteFile checks it, sends it
 * and reports a refusal by false or by an exception. The replacement sits in one function-local
 * static that ShellExecuteFile reads and SetUrlOpener exchanges.
 */
#include "about/lmShellExecute.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>

namespace quillmere {
namespace {

UrlOpener& CurrentOpener() {
  static UrlOpener opener;
  return opener;
}

}  // namespace

ShellExecuteError::ShellExecuteError(const QString& message)
    : std::runtime_error(message.toStdString()) {}

QUrl ShellTargetUrl(const QString& fileName) {
  // Two letters at least, so that a drive such as C: stays part of a path.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  if (scheme.match(fileName).hasMatch()) return QUrl(fileName, QUrl::TolerantMode);
  return QUrl::fromLocalFile(fileName);
}

bool ShellExecuteFile(const QString& fileName, bool raiseOnError, const QString& parameters,
                      const QString& verb, int showCommand) {
  Q_UNUSED(parameters);
  Q_UNUSED(verb);
  Q_UNUSED(showCommand);
  const QUrl url = ShellTargetUrl(fileName);
  bool accepted = false;
  QString reason;
  // An absent local file is caught before the opener is asked, so the reason names the file and
  // not a lacking association.
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
    reason = QStringLiteral("The system cannot find the file specified.");
  } else if (!url.isValid()) {
    reason = QStringLiteral("The link is not valid.");
  } else {
    const UrlOpener& opener = CurrentOpener();
    accepted = opener ? opener(url) : QDesktopServices::openUrl(url);
    if (!accepted) reason = QStringLiteral("No application is associated with this link.");
  }
  if (!accepted && raiseOnError)
    throw ShellExecuteError(reason + QStringLiteral(" \r\n( ") + fileName + QStringLiteral(" )"));
  return accepted;
}

UrlOpener SetUrlOpener(UrlOpener opener) {
  // Moved out before the new one is stored, so the caller can hand it back later.
  UrlOpener previous = std::move(CurrentOpener());
  CurrentOpener() = std::move(opener);
  return previous;
}

}  // namespace quillmere
