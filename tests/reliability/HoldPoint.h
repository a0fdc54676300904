#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace quillmere::test {

// The test's end of one of the program's hold points (core/batch/TestHold.h):
// a FIFO in a folder of its own, named to the program by environment().
class HoldPoint {
 public:
  // variable: the point's variable, e.g. TestHold::kBeforeRename.
  HoldPoint(const std::string& folder, const char* variable);
  HoldPoint(const HoldPoint&) = delete;
  HoldPoint& operator=(const HoldPoint&) = delete;

  // For CliLaunch::environment.
  std::string environment() const;

  // Waits until the program pid is held here and returns the point's note,
  // or nothing once the program has ended instead.
  std::optional<std::string> waitHeld(pid_t pid);
  // Lets the held program go on; false when it ended meanwhile.
  bool release(pid_t pid);

 private:
  std::string m_variable;
  std::string m_fifo;
};

}  // namespace quillmere::test
