#pragma once

#include <string_view>

namespace quillmere {

// Blank: empty or made only of bytes 0 to 32 (spaces, tabs, line breaks and
// other control bytes). Names and fields throughout are tested this way.
bool isBlank(std::string_view text);

// The text without blank bytes at either end.
std::string_view trimBlanks(std::string_view text);

}  // namespace quillmere
