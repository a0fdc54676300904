#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <stdexcept>

namespace quillmere {

// A link the desktop refused to open. what() holds the message the error
// report shows (UTF-8): "<reason> \r\n( <link> )".
class LinkRefusedError : public std::runtime_error {
 public:
  LinkRefusedError(const QString& reason, const QString& link);
  QString message() const { return QString::fromUtf8(what()); }
};

// Opens a link (a web address or a mailto: link) with the user's default
// program, through the desktop and never through a shell command line.
// Returns whether the desktop took it; with reportRefusal set, a refusal
// throws LinkRefusedError instead.
bool openLink(const QString& link, bool reportRefusal);

// Test hook: the opener replaces the desktop until the next call; an empty one
// restores it. Returns the opener it replaces.
using LinkOpener = std::function<bool(const QUrl&)>;
LinkOpener setLinkOpenerForTesting(LinkOpener opener);

}  // namespace quillmere
