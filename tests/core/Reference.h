#pragma once

// A deliberately literal cleaner: it searches from the first byte again after
// every removal and deletes in place, exactly as the rules are worded. Slow,
// obviously right, and the yardstick for the real engine.

#include <cstdint>
#include <string>

namespace reference {

struct Counts {
  std::int64_t scripts = 0, iframes = 0, comments = 0;
  bool operator==(const Counts&) const = default;
};

std::int64_t RemoveTagBlocks(const std::string& open, const std::string& close, std::string& text);

// The page as it would be written: lines split, passes run, CR LF after each line.
std::string CleanPage(const std::string& fileBytes, int removeMode, bool includeIFrames,
                      Counts& counts);

}  // namespace reference
