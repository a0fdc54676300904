#pragma once

#include "cli/Console.h"

namespace quillmere::cli {

// The number of pages to clean at once: the number asked for (0: one per
// processor), or fewer, with a note on standard error, when the system cannot
// start that many threads (a limit on processes or on memory). At least one:
// one job needs no thread of its own.
unsigned jobsThatCanRun(unsigned asked, Console& console);

}  // namespace quillmere::cli
