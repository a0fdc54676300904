#pragma once

#include <QString>

class QWidget;

namespace quillmere {

struct FolderPickerOptions {
  // Where the picker starts; empty or not an existing folder means
  // pickerRoot(). A trailing separator is dropped.
  QString startFolder;
  // The picker offers a button for making a new folder.
  bool offerNewFolder = true;
  // A chosen folder is returned with a separator at its end.
  bool trailingSeparator = false;
};

// Lets the user pick a folder in a modal dialog over parent; only folders can
// be chosen, and the dialog's location field shows the path of the one
// selected. Returns the chosen folder, or an empty text when the user cancels.
QString pickFolder(QWidget* parent, const FolderPickerOptions& options = {});

// Where the picker starts without a usable start folder: the desktop folder
// when there is one, else the home folder.
QString pickerRoot();

}  // namespace quillmere
