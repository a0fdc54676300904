#pragma once

#include <string>
#include <vector>

namespace quillmere::cli {

// The long options a misspelt one was most likely meant to be ("recursiv" ->
// "recursive", "re" -> "recursive", "remove"), none when none is near enough.
std::vector<std::string> nearestNames(const std::string& typed,
                                      const std::vector<std::string>& names);

}  // namespace quillmere::cli
