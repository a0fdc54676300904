#pragma once

#include <string_view>

namespace quillmere {

// Points where a test can hold this process to act at a moment it could
// otherwise only hope to hit (a signal while a temporary file has its name,
// say). A point is off unless the environment variable named by the caller
// holds the path of a FIFO; then the process writes note and a line break
// there, closes it, and waits until the test opens it for writing and closes
// it again. Only the thread at the point waits.
class TestHold {
 public:
  static void at(const char* variable, std::string_view note = {});

  // The points the program has, by their variables.
  static constexpr const char* kBeforeRename = "QUILLMERE_TEST_HOLD_BEFORE_RENAME";
  static constexpr const char* kSearchEntry = "QUILLMERE_TEST_HOLD_SEARCH_ENTRY";
  static constexpr const char* kStopSeen = "QUILLMERE_TEST_HOLD_STOP_SEEN";
};

}  // namespace quillmere
