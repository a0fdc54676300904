#pragma once

#include <QIcon>
#include <QPixmap>

namespace quillmere {

// Pictures of the window's buttons, drawn here so that no image files are
// needed; disabled looks come from Qt's icon modes.
QPixmap addFilesGlyph();
QPixmap removeFileGlyph();
QPixmap clearListGlyph();
QPixmap folderGlyph();

// The program's icon: a page with a quill.
QIcon programIcon();

}  // namespace quillmere
