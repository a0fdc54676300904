#pragma once

#include "cli/Console.h"
#include "cli/Options.h"

namespace quillmere::cli {

// Filter mode: one page on standard input, the cleaned page on standard
// output, the result text on standard error. Returns the exit status.
int runFilter(const Options& options, Console& console);

}  // namespace quillmere::cli
