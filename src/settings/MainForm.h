#pragma once

class QWidget;

namespace quillmere {

// The program's main window: the first visible top-level main window, else
// the first one at all; nullptr when there is none.
QWidget* MainForm();

// Places a window that has no owner centred over the main window (or over
// its screen when there is no main window) and ties it to the main window, so
// the desktop keeps it above.
void PlaceOverMainForm(QWidget* window);

}  // namespace quillmere
