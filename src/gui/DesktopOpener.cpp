#include "gui/DesktopOpener.h"

#include <QDesktopServices>

namespace quillmere {

namespace {

LinkOpener& currentOpener() {
  static LinkOpener opener;
  return opener;
}

}  // namespace

LinkRefusedError::LinkRefusedError(const QString& reason, const QString& link)
    : std::runtime_error(
          (reason + QStringLiteral(" \r\n( ") + link + QStringLiteral(" )")).toStdString()) {}

bool openLink(const QString& link, bool reportRefusal) {
  const QUrl url(link, QUrl::TolerantMode);
  bool accepted = false;
  QString reason;
  if (!url.isValid() || url.scheme().isEmpty()) {
    reason = QStringLiteral("The link is not valid.");
  } else {
    const LinkOpener& opener = currentOpener();
    accepted = opener ? opener(url) : QDesktopServices::openUrl(url);
    if (!accepted) reason = QStringLiteral("No application is associated with this link.");
  }
  if (!accepted && reportRefusal) throw LinkRefusedError(reason, link);
  return accepted;
}

LinkOpener setLinkOpenerForTesting(LinkOpener opener) {
  LinkOpener previous = std::move(currentOpener());
  currentOpener() = std::move(opener);
  return previous;
}

}  // namespace quillmere
