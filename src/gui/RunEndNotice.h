#pragma once

#include <chrono>
#include <functional>

namespace quillmere {

// Decides whether the end of a run is told on the desktop: only a run that
// took a while, and only while the user is in another window; a short run
// or one watched to its end needs no notice.
class RunEndNotice {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr std::chrono::seconds kLongRun{5};

  explicit RunEndNotice(Clock clock = &std::chrono::steady_clock::now);

  void runStarted();
  // At the end of the run started last.
  bool isDue(bool windowActive) const;

 private:
  Clock m_clock;
  std::chrono::steady_clock::time_point m_started;
};

}  // namespace quillmere
