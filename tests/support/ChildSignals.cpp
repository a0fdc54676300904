#include "support/ChildSignals.h"

#include <signal.h>

#include <initializer_list>

namespace quillmere::test {

void resetStopSignalsForChild() {
  sigset_t stops;
  ::sigemptyset(&stops);
  for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
    ::signal(stop, SIG_DFL);
    ::sigaddset(&stops, stop);
  }
  ::sigprocmask(SIG_UNBLOCK, &stops, nullptr);
}

}  // namespace quillmere::test
