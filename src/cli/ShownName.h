#pragma once

#include <string>
#include <string_view>

namespace quillmere::cli {

// A name (or a message holding names) as the program prints it: a line break
// or any other control byte would split or garble the line, so each is shown
// as an escape (\n, \r, \t, \x1b), and a backslash as \\ so that the text
// still tells the name apart from one that holds those characters. Other
// bytes, UTF-8 or not, are kept.
std::string shownName(std::string_view name);

}  // namespace quillmere::cli
