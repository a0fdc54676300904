/*
 * Gives message boxes their captions, using the kind's number as key in the language file and the
 * English word as the fallback.
 */
#include "i18n/MessageCaption.h"

#include "i18n/LanguageFile.h"

namespace quillmere {

QString builtInCaption(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information:
      return QStringLiteral("Information");
    case MessageKind::Confirm:
      return QStringLiteral("Confirm");
    case MessageKind::Warning:
      return QStringLiteral("Warning");
    case MessageKind::Error:
      return QStringLiteral("Error");
  }
  // Reached only by a value that is none of the named kinds.
  return {};
}

QString messageCaption(MessageKind kind) {
  return readLanguageText(static_cast<int>(kind), builtInCaption(kind));
}

}  // namespace quillmere
