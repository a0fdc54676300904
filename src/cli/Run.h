#pragma once

#include <atomic>

#include "cli/Console.h"
#include "cli/Job.h"
#include "cli/Options.h"

namespace quillmere::cli {

// A folder or list run through the engine. Returns the exit status. The run
// ends early, after the pages under way, once interrupt is set.
int runBatch(const Options& options, const Job& job, Console& console,
             const std::atomic<bool>& interrupt);

}  // namespace quillmere::cli
