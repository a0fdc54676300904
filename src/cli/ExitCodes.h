#pragma once

namespace quillmere::cli {

// The program's exit status.
inline constexpr int kExitDone = 0;
inline constexpr int kExitPagesFailed = 1;  // some pages could not be cleaned; each was named
inline constexpr int kExitUsage = 2;        // bad command line or a run that cannot start
inline constexpr int kExitInterrupted = 130;

}  // namespace quillmere::cli
