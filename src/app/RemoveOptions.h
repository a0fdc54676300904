#pragma once

#include <QString>

#include <cstdint>

#include "core/CleaningPasses.h"

namespace quillmere {

// The remove options in the order the window lists them: 0 scripts only,
// 1 inline frames only, 2 comments only, 3 all three.
inline constexpr int RemoveOptionCount = 4;

// The choice at a list position; a position outside the list counts as all.
RemoveOption OptionFromIndex(int option);

// The engine's remove mode of an option (it numbers its modes differently).
std::uint8_t RemoveModeFromOption(int option);

// Whether the engine must add its inline-frame pass (only the inline-frames
// option; the all-three mode has the pass already).
bool IncludeIFramesForOption(int option);

// The status text at the end of a run of an option, with the run's totals.
QString ResultText(int option, qint64 scripts, qint64 iframes, qint64 comments);

}  // namespace quillmere
