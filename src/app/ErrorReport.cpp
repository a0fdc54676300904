/*
 * Shows an error's text, read as UTF-8, or a fixed sentence when the exception has no known type.
 */
#include "app/ErrorReport.h"

#include "settings/lmMsgbox.h"

#include <QString>

namespace quillmere {

void ShowApplicationError(const std::exception& error) {
  ShowError(QString::fromUtf8(error.what()));
}

void ShowUnknownApplicationError() {
  ShowError(QStringLiteral("An unexpected error occurred."));
}

}  // namespace quillmere
