// quillmere-cli: cleans saved web pages from the command line.
// Exit status: 0 done, 1 some pages failed, 2 usage or fatal error, 128 + the
// signal's number after a stop by SIGINT, SIGTERM or SIGHUP.
#include <csignal>
#include <exception>

#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "cli/Filter.h"
#include "cli/Job.h"
#include "cli/JobCount.h"
#include "cli/Options.h"
#include "cli/Run.h"
#include "cli/SignalWatch.h"
#include "cli/UsageError.h"

int main(int argc, char** argv) {
  using namespace quillmere::cli;
  std::signal(SIGPIPE, SIG_IGN);  // a closed reader shows up as EPIPE instead

  Options options;
  if (const auto status = parseOptions(argc, argv, options)) return *status;

  Console console(!options.quiet);
  try {
    const Job job = planJob(options);
    if (job.kind == JobKind::Filter) return runFilter(options, console);
    SignalWatch::start();  // before the run starts any thread
    options.jobs = jobsThatCanRun(options.jobs, console);
    const int status = runBatch(options, job, console, SignalWatch::stopRequested());
    if (status == kExitInterrupted && SignalWatch::stopSignal() != 0) {
      return exitStatusForSignal(SignalWatch::stopSignal());
    }
    return status;
  } catch (const UsageError& e) {
    console.error(e.what());
    return kExitUsage;
  } catch (const std::exception& e) {
    console.error(e.what());
    return kExitUsage;
  }
}
