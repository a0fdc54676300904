#pragma once

#include <QString>

#include <string>

#include "core/text/Blank.h"

namespace quillmere {

// The core's blanks (bytes 0 to 32) for texts of the window, so that a
// folder field counts as blank exactly when the core would refuse it.
inline bool isBlank(const QString& text) {
  return isBlank(text.toStdString());
}

inline QString trimBlanks(const QString& text) {
  return QString::fromStdString(std::string(trimBlanks(text.toStdString())));
}

}  // namespace quillmere
