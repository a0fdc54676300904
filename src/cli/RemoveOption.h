#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text/CleaningPasses.h"

namespace quillmere::cli {

// The names -m takes; "all" is all three kinds.
inline constexpr const char* kKindNames = "scripts, iframes, comments and all";

// The kinds of a comma-separated list of names ("scripts,comments"), in any
// order, a name twice changing nothing. Nothing, with why in error, when a
// name is unknown or the list has an empty item.
std::optional<RemoveKinds> parseKinds(std::string_view list, std::string& error);

// The result text of the chosen kinds, in a fixed order, e.g. "Script removed:
// 2; IFrame removed: 1; Comment removed: 4" for all, "Comment removed: 4" for
// comments alone.
std::string resultText(const RemoveKinds& kinds, const BlockCounts& counts);

}  // namespace quillmere::cli
