// quillmere-cli: cleans saved web pages from the command line.
// Exit status: 0 done, 1 some pages failed, 2 usage or fatal error.
#include <atomic>
#include <csignal>
#include <exception>

#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "cli/Filter.h"
#include "cli/Job.h"
#include "cli/Options.h"
#include "cli/Run.h"
#include "cli/UsageError.h"

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// The first Ctrl-C lets the pages under way finish; a second one ends the
// program at once (the writes are atomic, so no page is left half written).
extern "C" void OnInterrupt(int) {
  interrupted = true;
  std::signal(SIGINT, SIG_DFL);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quillmere::cli;
  std::signal(SIGPIPE, SIG_IGN);  // a closed reader shows up as EPIPE instead

  Options options;
  if (const auto status = ParseOptions(argc, argv, options)) return *status;

  Console console(!options.quiet);
  try {
    const Job job = PlanJob(options);
    if (job.kind == JobKind::Filter) return RunFilter(options, console);
    std::signal(SIGINT, OnInterrupt);
    return RunBatch(options, job, console, interrupted);
  } catch (const UsageError& e) {
    console.Error(e.what());
    return kExitUsage;
  } catch (const std::exception& e) {
    console.Error(e.what());
    return kExitUsage;
  }
}
