#include "cli/SignalWatch.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "core/batch/TestHold.h"
#include "core/batch/UnfinishedFiles.h"

namespace quillmere::cli {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t watched;  // set before the watch starts, read only by it
std::atomic<bool> g_stopRequested{false};
std::atomic<int> g_stopSignal{0};
std::atomic<unsigned> g_resizes{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

bool ignoredAtStart(int signal) {
  struct sigaction current;
  return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// The end of a run asked for twice: the files still being written are taken
// away, then the signal ends the program as it would have without a watch.
[[noreturn]] void endNow(int signal) {
  UnfinishedFiles::removeAll();
  const char* message =
      "quillmere-cli: stopped at once: the pages under way were left as they were\n";
  if (::isatty(STDERR_FILENO)) (void)!::write(STDERR_FILENO, "\r\x1b[K", 4);
  (void)!::write(STDERR_FILENO, message, std::strlen(message));
  ::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

void* watch(void*) {
  for (;;) {
    int signal = 0;
    if (::sigwait(&watched, &signal) != 0) continue;
    if (signal == SIGWINCH) {
      g_resizes.fetch_add(1, std::memory_order_relaxed);
      continue;
    }
    if (g_stopRequested) endNow(signal);
    g_stopSignal = signal;  // before the request, which is what the run looks at
    g_stopRequested = true;
    TestHold::at(TestHold::kStopSeen);
  }
}

// Without a thread to take them, a first stop signal still asks the run to
// stop; a second one ends the program the plain way.
extern "C" void onStopSignal(int signal) {
  g_stopSignal = signal;
  g_stopRequested = true;
  ::signal(signal, SIG_DFL);
}

}  // namespace

void SignalWatch::start() {
  sigemptyset(&watched);
  sigaddset(&watched, SIGWINCH);
  for (const int signal : kStopSignals) {
    if (!ignoredAtStart(signal)) sigaddset(&watched, signal);
  }
  sigset_t previous;
  ::pthread_sigmask(SIG_BLOCK, &watched, &previous);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_attr_setstacksize(&attr, 256 * 1024);  // it waits, and at most removes files
  pthread_t thread;
  const bool started = ::pthread_create(&thread, &attr, watch, nullptr) == 0;
  pthread_attr_destroy(&attr);
  if (started) return;

  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  for (const int signal : kStopSignals) {
    if (sigismember(&watched, signal)) ::signal(signal, onStopSignal);
  }
}

const std::atomic<bool>& SignalWatch::stopRequested() {
  return g_stopRequested;
}

int SignalWatch::stopSignal() {
  return g_stopSignal;
}

unsigned SignalWatch::resizes() {
  return g_resizes.load(std::memory_order_relaxed);
}

}  // namespace quillmere::cli
