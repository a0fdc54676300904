#pragma once

#include <atomic>

namespace quillmere::cli {

// The signals of a batch run: SIGINT, SIGTERM and SIGHUP ask it to stop after
// the pages under way; a second one ends the program at once, after taking
// away the files still being written. SIGWINCH tells the progress bar that
// the terminal changed its size.
//
// The signals are taken by a thread of their own, which waits for them
// (sigwait), so what they do is ordinary code: no work happens in a signal
// handler. A signal that was ignored when the program started (nohup, a
// background job) stays ignored.
class SignalWatch {
 public:
  // Call before any other thread is started: the signals are blocked in the
  // calling thread and so in every thread started after it.
  static void start();

  // Set by the first stop signal.
  static const std::atomic<bool>& stopRequested();
  // The first stop signal received, 0 before.
  static int stopSignal();
  // Goes up by one with every SIGWINCH.
  static unsigned resizes();
};

}  // namespace quillmere::cli
