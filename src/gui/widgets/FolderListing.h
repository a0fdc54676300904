#pragma once

#include <QString>
#include <QStringList>

namespace quillmere {

// Folders read by their bytes, as the window names files (fileNameText()):
// Qt's own listing passes over every name that is no UTF-8, so a folder
// chooser built on it could not show such a folder at all.

// The names of the folders in folder (links to folders among them), sorted
// as the desktop's chooser sorts: by the language's order, ignoring case,
// numbers by their value. Names beginning with '.' only when withHidden.
// Empty when folder cannot be read.
QStringList listSubfolders(const QString& folder, bool withHidden);

// path names a folder, or a link to one.
bool isFolderPath(const QString& path);

// Makes the folder at path; false when it could not, with errno telling why.
bool makeFolder(const QString& path);

}  // namespace quillmere
