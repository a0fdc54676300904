#pragma once

#include "core/batch/PageFailure.h"
#include "core/batch/PageReport.h"

namespace quillmere {

// What a run does next, asked before each page is started.
enum class RunRequest {
  Continue,
  Skip,  // start no further page; the run still walks the list (making folders), reporting nothing
  Stop,  // start no further page; the pages under way are finished and reported
};

// Receives what a run does and decides whether it goes on. pageFailed and
// pageDone come on the thread that called BatchRun::run, in list order: a
// page's failure first, then its report. Every page that was started is
// reported, also after Stop, and no page that was not started is cleaned.
class RunSink {
 public:
  virtual ~RunSink() = default;

  // After each page that was started or failed before it could start, and
  // after each file copied (PageReport::copy). Entries that are passed over
  // (missing, not regular files, outside the source root) get no report.
  virtual void pageDone(const PageReport& report) { (void)report; }
  virtual void pageFailed(const PageFailure& failure) { (void)failure; }

  // Asked before each page is started, from any of the run's threads, so it
  // must be safe to call concurrently. It may block: the run then holds there
  // (while the user answers a question, say) until it returns.
  virtual RunRequest nextStep() { return RunRequest::Continue; }
};

}  // namespace quillmere
