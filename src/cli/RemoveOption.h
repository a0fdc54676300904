#pragma once

#include <string>

#include "core/CleaningPasses.h"

namespace quillmere::cli {

// The result text of an option, e.g. "Script removed: 2; IFrame removed: 1;
// Comment removed: 4" for all.
std::string ResultText(RemoveOption option, const BlockCounts& counts);

}  // namespace quillmere::cli
