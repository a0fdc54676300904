#pragma once

#include <QString>

namespace quillmere {

enum class LinkFailure { Report, Ignore };

// Opens a link (a web address or a mailto: link) with the user's default
// program: the desktop's opener (xdg-open) runs beside the window, and when
// it cannot be run, or exits with a failure status, the failure is shown in
// an error box with the reason and a button that copies the address (unless asked to ignore it).
// Without an opener on PATH, Qt's own desktop services are asked instead. Returns at once.
void openLink(const QString& link, LinkFailure onFailure);

// The address of a link as a user types it: a mail link's address without
// its subject and body, a web address decoded.
QString linkAddress(const QString& link);

// The error box's text for a link that could not be opened: the reason, one
// sentence, and on a line of its own the address readable as a user types
// it (a mail link's address without its subject and body).
QString linkFailureMessage(const QString& reason, const QString& link);

}  // namespace quillmere
