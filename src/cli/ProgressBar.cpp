/*
 * Builds the strings that draw and erase a one-line progress bar; writing them out is left to the
 * caller. update decides whether a redraw is due, keeps the times of the first call and the last
 * draw, and hands the elapsed time to render, which keeps no state. Erasing a shown bar forgets
 * the last draw, so the next update is not held back.
 */
#include "cli/ProgressBar.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace quillmere::cli {

namespace {
constexpr int kBarWidth = 30;
constexpr int kLeastBarWidth = 10;  // narrower says nothing the figures do not
constexpr int kFrame = 3;           // "[" and "] "
constexpr auto kRedrawInterval = std::chrono::milliseconds(50);
constexpr auto kLeastForRate = std::chrono::seconds(1);
// Back to the first column, then clear to the end of the line, so a shorter line leaves no remains
// of a longer one.
constexpr const char* kEraseLine = "\r\x1b[K";

// "12 pages/s", "1.5 pages/s": two figures at least.
std::string rateText(double perSecond) {
  char text[48];
  std::snprintf(text, sizeof text, perSecond < 10 ? "%.1f %s/s" : "%.0f %s/s", perSecond,
                perSecond == 1 ? "page" : "pages");
  return text;
}

// "0:05 left", "1:02:03 left", as pv gives it.
std::string timeLeftText(double seconds) {
  // Rounds to the nearest second: 59.6 becomes 60 and reads "1:00 left".
  const auto whole = static_cast<long long>(seconds + 0.5);
  char text[48];
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld left", whole / 3600, whole / 60 % 60,
                  whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld left", whole / 60, whole % 60);
  }
  return text;
}

}  // namespace

std::string ProgressBar::render(std::int64_t current, std::int64_t total, int columns,
                                Clock::duration elapsed) {
  // A total of 0 counts as complete, which avoids dividing by it.
  const double fraction = total > 0 ? static_cast<double>(current) / static_cast<double>(total) : 1;
  char percent[32];
  std::snprintf(percent, sizeof percent, "%6.2f %%", fraction * 100);
  const std::string figures =
      std::string(percent) + " " + std::to_string(current) + "/" + std::to_string(total);
  std::string rate, left;
  const double seconds = std::chrono::duration<double>(elapsed).count();
  // A current above 0 also keeps perSecond above 0, and the time left divides by it.
  if (elapsed >= kLeastForRate && current > 0) {
    const double perSecond = static_cast<double>(current) / seconds;
    rate = " " + rateText(perSecond);
    if (current < total)
      left = " " + timeLeftText(static_cast<double>(total - current) / perSecond);
  }
  const int room = columns - 1;

  // The figures with as much of the rate and the time left as there is room
  // for, a bar before them where it fits.
  const std::vector<std::string> tails = {figures + rate + left, figures + left, figures};
  // Each tail is tried with a bar, then bare, before the next shorter one. For a tail of 34, 50
  // columns leave 49 - 34 - 3 = 12 for the bar; 45 columns leave 7, too few, so the tail stands
  // alone.
  for (const std::string& tail : tails) {
    const int barWidth = std::min(kBarWidth, room - static_cast<int>(tail.size()) - kFrame);
    if (barWidth >= kLeastBarWidth) {
      const int filled = static_cast<int>(fraction * barWidth);
      std::string line = "[";
      line.append(static_cast<std::size_t>(filled), '#');
      line.append(static_cast<std::size_t>(barWidth - filled), ' ');
      return line + "] " + tail;
    }
    if (static_cast<int>(tail.size()) <= room) return tail;
  }
  std::string alone = percent;
  alone.erase(0, alone.find_first_not_of(' '));
  if (static_cast<int>(alone.size()) <= room) return alone;
  return {};
}

std::optional<std::string> ProgressBar::update(std::int64_t current, std::int64_t total,
                                               int columns, Clock::time_point now) {
  if (!m_start) m_start = now;
  const bool resized = columns != m_columns;
  if (current < total && !resized && m_lastDraw && now - *m_lastDraw < kRedrawInterval) {
    return std::nullopt;
  }
  m_lastDraw = now;
  m_columns = columns;
  const std::string line = render(current, total, columns, now - *m_start);
  // Nothing fits: a bar still on screen is wiped, and if none is shown the result is an empty
  // string, not nullopt.
  if (line.empty()) return erase();
  m_shown = true;
  return kEraseLine + line;
}

std::string ProgressBar::erase() {
  if (!m_shown) return {};
  m_shown = false;
  m_lastDraw.reset();
  return kEraseLine;
}

}  // namespace quillmere::cli
