/*
 * Works out the text of the bar and returns it as strings; writing them is left to the caller.
 * Update decides whether a redraw is due and has Render lay out the line for the width. Erase
 * forgets the time of the last draw, so the next Update draws at once.
 */
#include "cli/ProgressBar.h"

#include <algorithm>
#include <cstdio>

namespace quillmere::cli {

namespace {
constexpr int kBarWidth = 30;
constexpr int kLeastBarWidth = 10;  // narrower says nothing the figures do not
constexpr int kFrame = 3;           // "[" and "] "
constexpr auto kRedrawInterval = std::chrono::milliseconds(50);
constexpr const char* kEraseLine = "\r\x1b[K";
}  // namespace

std::string ProgressBar::Render(std::int64_t current, std::int64_t total, int columns) {
  // A total of zero counts as complete, which also avoids dividing by it.
  const double fraction = total > 0 ? static_cast<double>(current) / static_cast<double>(total) : 1;
  char percent[32];
  std::snprintf(percent, sizeof percent, "%6.2f %%", fraction * 100);
  const std::string figures =
      std::string(percent) + " " + std::to_string(current) + "/" + std::to_string(total);
  const int room = columns - 1;

  // For 3 of 6 the figures take 12 characters: 30 columns leave 29 - 12 - 3 = 14 for the bar,
  // while 25 leave 9, so the bar is dropped.
  const int barWidth = std::min(kBarWidth, room - static_cast<int>(figures.size()) - kFrame);
  if (barWidth >= kLeastBarWidth) {
    const int filled = static_cast<int>(fraction * barWidth);
    std::string line = "[";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(barWidth - filled), ' ');
    return line + "] " + figures;
  }
  if (static_cast<int>(figures.size()) <= room) return figures;
  std::string alone = percent;
  // The format pads on the left; without the padding " 50.00 %" fits in 7 characters.
  alone.erase(0, alone.find_first_not_of(' '));
  if (static_cast<int>(alone.size()) <= room) return alone;
  return {};
}

std::optional<std::string> ProgressBar::Update(std::int64_t current, std::int64_t total,
                                               int columns, Clock::time_point now) {
  const bool resized = columns != columns_;
  if (current < total && !resized && lastDraw_ && now - *lastDraw_ < kRedrawInterval) {
    return std::nullopt;
  }
  lastDraw_ = now;
  columns_ = columns;
  const std::string line = Render(current, total, columns);
  // Too narrow even for the percentage: a bar drawn earlier is taken away.
  if (line.empty()) return Erase();
  shown_ = true;
  return kEraseLine + line;
}

std::string ProgressBar::Erase() {
  if (!shown_) return {};
  shown_ = false;
  lastDraw_.reset();
  return kEraseLine;
}

}  // namespace quillmere::cli
