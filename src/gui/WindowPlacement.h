#pragma once

class QScrollArea;
class QWidget;

namespace quillmere {

struct PreferenceValues;

// The main window's size and place. `controlsArea` holds its controls and
// scrolls where the screen is too small for them.

// Never so small that a caption is cut off; should a language need more
// room, the window grows about its centre.
void fitToCaptions(QWidget& window, QScrollArea& controlsArea);
// The stored size (or the design size), within the screen, centred.
void placeOnScreen(QWidget& window, const QScrollArea& controlsArea,
                   const PreferenceValues& stored);
// Stores the window's size in the settings file, keeping the rest.
void rememberSize(const QWidget& window);

}  // namespace quillmere
