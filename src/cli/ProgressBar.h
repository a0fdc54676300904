#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace quillmere::cli {

// The text of a one-line progress bar with its percentage, the rate and the
// time left, redrawn in place. Redraws are limited in rate, so a run of many
// small pages does not spend its time on the terminal. The line always fits
// the terminal's width: a line that wraps would be redrawn on a new line
// every time.
class ProgressBar {
 public:
  using Clock = std::chrono::steady_clock;

  // The text that redraws the bar at current of total on a terminal of the
  // given width, or nothing when the last redraw was too recent (the last page,
  // and a change of width, are always drawn). The rate is measured from the
  // first call.
  std::optional<std::string> update(std::int64_t current, std::int64_t total, int columns,
                                    Clock::time_point now);

  // The text that erases the bar, empty when none is shown.
  std::string erase();

  // The bar's line for current of total after elapsed, e.g.
  // "[######      ]  50.00 % 3/6 1.5 pages/s 0:02 left", narrowed to fit in
  // columns - 1 (the last column is left free so that no terminal wraps): a
  // shorter bar, then no bar, then no rate, then no time left, then the
  // percentage alone, then nothing. The rate and the time left come once a
  // second has gone by (before, they would say little), the time left only
  // while there is some.
  static std::string render(std::int64_t current, std::int64_t total, int columns,
                            Clock::duration elapsed = {});

 private:
  bool m_shown = false;
  int m_columns = 0;
  std::optional<Clock::time_point> m_start;
  std::optional<Clock::time_point> m_lastDraw;
};

}  // namespace quillmere::cli
