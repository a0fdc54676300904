#include "cli/ProgressBar.h"

#include <cstdio>

namespace quillmere::cli {

namespace {
constexpr int kBarWidth = 30;
constexpr auto kRedrawInterval = std::chrono::milliseconds(50);
constexpr const char* kEraseLine = "\r\x1b[K";
}  // namespace

std::string ProgressBar::Render(std::int64_t current, std::int64_t total) {
  const double fraction = total > 0 ? static_cast<double>(current) / static_cast<double>(total) : 1;
  const int filled = static_cast<int>(fraction * kBarWidth);
  std::string line = "[";
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(kBarWidth - filled), ' ');
  char percent[32];
  std::snprintf(percent, sizeof percent, "] %6.2f %% ", fraction * 100);
  line += percent;
  line += std::to_string(current) + "/" + std::to_string(total);
  return line;
}

std::optional<std::string> ProgressBar::Update(std::int64_t current, std::int64_t total,
                                               Clock::time_point now) {
  if (current < total && lastDraw_ && now - *lastDraw_ < kRedrawInterval) return std::nullopt;
  lastDraw_ = now;
  shown_ = true;
  return kEraseLine + Render(current, total);
}

std::string ProgressBar::Erase() {
  if (!shown_) return {};
  shown_ = false;
  lastDraw_.reset();
  return kEraseLine;
}

}  // namespace quillmere::cli
