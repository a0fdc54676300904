#pragma once

#include <QString>

#include <string>

#include "core/text/Blank.h"
#include "gui/FileNameText.h"

namespace quillmere {

// The core's blanks (bytes 0 to 32) for texts of the window, so that a
// folder field counts as blank exactly when the core would refuse it. By
// the name's bytes: plain UTF-8 would lose those of a name that is no UTF-8.
inline bool isBlank(const QString& text) {
  return isBlank(fileNameBytes(text));
}

inline QString trimBlanks(const QString& text) {
  return fileNameText(trimBlanks(fileNameBytes(text)));
}

}  // namespace quillmere
