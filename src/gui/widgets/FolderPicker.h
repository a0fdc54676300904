#pragma once

#include <QString>

class QWidget;

namespace quillmere {

struct FolderPickerOptions {
  // Where the picker starts, as pickerStartFolder() finds it.
  QString startFolder;
  // The picker offers a button for making a new folder.
  bool offerNewFolder = true;
  // A chosen folder is returned with a separator at its end.
  bool trailingSeparator = false;
};

// Lets the user pick a folder in a modal dialog over parent (the desktop's
// chooser where chooseFileChooser() says so); only folders can be chosen. Returns the chosen
// folder, or an empty text when the user cancels.
QString pickFolder(QWidget* parent, const FolderPickerOptions& options = {});

// The folder a picker opens at for the text of a folder box: that folder
// when it exists, else the nearest existing folder above it; pickerRoot()
// when the text is blank or nothing of it exists. Blanks around it and a
// trailing separator are dropped.
QString pickerStartFolder(const QString& given);

// Where the picker starts without a usable start folder: the desktop folder
// when there is one, else the home folder.
QString pickerRoot();

}  // namespace quillmere
