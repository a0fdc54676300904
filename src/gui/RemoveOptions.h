#pragma once

#include <QString>
#include <QStringList>

#include "core/text/CleaningPasses.h"

namespace quillmere {

// The remove options in the order the windows list them: scripts only,
// inline frames only, comments only, all three.
inline constexpr int kRemoveOptionCount = 4;

// The choice at a list position; a position outside the list counts as all.
RemoveOption removeOptionAt(int index);

// The captions of the options, in their order, in the interface language.
QStringList removeOptionTexts();

// The status text at the end of a run of an option, with the run's totals.
QString resultText(RemoveOption option, const BlockCounts& totals);

}  // namespace quillmere
