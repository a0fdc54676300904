/*
 * Shows an escaped exception in an error box, taking what() as UTF-8. A failed settings write is
 * told in the interface language instead, with the file's name made displayable.
 */
#include "gui/ErrorReport.h"

#include <QApplication>
#include <QString>

#include "gui/FileNameText.h"
#include "gui/MessageBox.h"
#include "i18n/Text.h"
#include "settings/IniFile.h"

namespace quillmere {

void reportError(const std::exception& error) {
  QString message = QString::fromUtf8(error.what());
  if (const auto* unwritten = dynamic_cast<const IniWriteError*>(&error))
    message = uiText(Text::SettingsNotWritten, {fileNameText(unwritten->fileName())});
  MessageBox::error(QApplication::activeWindow(), message);
}

void reportUnknownError() {
  MessageBox::error(QApplication::activeWindow(), uiText(Text::UnexpectedError));
}

}  // namespace quillmere
