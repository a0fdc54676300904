#include "gui/ErrorReport.h"

#include <QApplication>
#include <QString>

#include "gui/MessageBox.h"

namespace quillmere {

void reportError(const std::exception& error) {
  MessageBox::error(QApplication::activeWindow(), QString::fromUtf8(error.what()));
}

void reportUnknownError() {
  MessageBox::error(QApplication::activeWindow(), QStringLiteral("An unexpected error occurred."));
}

}  // namespace quillmere
