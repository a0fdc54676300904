#pragma once

namespace quillmere::cli {

// The program's exit status.
inline constexpr int kExitDone = 0;
inline constexpr int kExitPagesFailed = 1;    // some pages could not be cleaned; each was named
inline constexpr int kExitUsage = 2;          // bad command line or a run that cannot start
inline constexpr int kExitInterrupted = 130;  // a run stopped by a signal, before the end

// A run stopped by a signal ends as a shell reports a program the signal
// ended: 128 + its number (130 for Ctrl-C, 143 for SIGTERM, 129 for SIGHUP).
inline constexpr int exitStatusForSignal(int signal) {
  return 128 + signal;
}

}  // namespace quillmere::cli
