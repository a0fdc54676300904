#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace quillmere::cli {

// The text of a one-line progress bar with its percentage, redrawn in place.
// Redraws are limited in rate, so a run of many small pages does not spend its
// time on the terminal.
class ProgressBar {
 public:
  using Clock = std::chrono::steady_clock;

  // The text that redraws the bar at current of total, or nothing when the
  // last redraw was too recent (the last page is always drawn).
  std::optional<std::string> Update(std::int64_t current, std::int64_t total,
                                    Clock::time_point now);

  // The text that erases the bar, empty when none is shown.
  std::string Erase();

  // The bar's line for current of total, e.g. "[######      ]  50.00 % 3/6".
  static std::string Render(std::int64_t current, std::int64_t total);

 private:
  bool shown_ = false;
  std::optional<Clock::time_point> lastDraw_;
};

}  // namespace quillmere::cli
