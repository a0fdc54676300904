#pragma once

#include <QString>

class QWidget;

namespace quillmere {

// Lets the user pick a folder in a modal dialog over owner, starting at
// initialFolder when that names an existing folder (else at PickerRoot()).
// Returns the chosen folder, with a separator appended when asked, or an
// empty text when the user cancels. hideNewFolderButton takes away the
// dialog's button for making a folder.
QString SelectFolder(const QString& initialFolder, bool addTrailingDelimiter, QWidget* owner,
                     bool hideNewFolderButton);

// Where the picker starts without a usable initial folder: the desktop
// folder when there is one, else the home folder.
QString PickerRoot();

}  // namespace quillmere
