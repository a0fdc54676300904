#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillmere {

// What "quillmere --help" (or -h) and "quillmere --version" print before
// they exit; nothing when the arguments are for the window. versionText is
// the program's version text with its leading space (" v1.00 Build 0").
std::optional<std::string> InfoOptionText(const std::vector<std::string>& arguments,
                                          const std::string& versionText);

}  // namespace quillmere
