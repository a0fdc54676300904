#pragma once

#include <string>

#include "engine/CleaningPasses.h"

namespace quillmere::cli {

// The four choices of --remove.
enum class RemoveOption { Scripts, IFrames, Comments, All };

// The engine settings of an option: scripts is mode 1, iframes mode 3 with
// inline frames included, comments mode 2, all mode 0.
RemoveSettings SettingsFor(RemoveOption option);

// The result text of an option, e.g. "Script removed: 2; IFrame removed: 1;
// Comment removed: 4" for all.
std::string ResultText(RemoveOption option, const BlockCounts& counts);

}  // namespace quillmere::cli
