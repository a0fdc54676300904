#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <stdexcept>

namespace quillmere {

// A link or file the desktop refused to open. what() holds the message the
// application's error report shows (UTF-8).
class ShellExecuteError : public std::runtime_error {
 public:
  explicit ShellExecuteError(const QString& message);
  QString message() const { return QString::fromUtf8(what()); }
};

// The window-show mode of a normal window.
inline constexpr int kShowNormal = 1;

// Opens a link (any "scheme:..." text) or a local file with the user's
// default program, through the desktop and never through a shell command line.
// The desktop knows neither parameters, verbs nor show modes: they are
// accepted and not used. On refusal, with raiseOnError set, throws
// ShellExecuteError "<reason> \r\n( <file name> )"; returns whether the desktop
// took the request.
bool ShellExecuteFile(const QString& fileName, bool raiseOnError, const QString& parameters = {},
                      const QString& verb = {}, int showCommand = kShowNormal);

// The URL that ShellExecuteFile hands to the desktop.
QUrl ShellTargetUrl(const QString& fileName);

// Test hook: the opener replaces the desktop until the next call; an empty one
// restores it. Returns the opener it replaces.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener SetUrlOpener(UrlOpener opener);

}  // namespace quillmere
