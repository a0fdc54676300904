#pragma once

// A deliberately literal cleaner: it searches from the first byte again after
// every removal and deletes in place, the plainest way to apply the removal
// rules. Slow, obviously right, and the yardstick for the real engine.

#include <cstdint>
#include <string>

namespace reference {

struct Counts {
  std::int64_t scripts = 0, iframes = 0, comments = 0;
  bool operator==(const Counts&) const = default;
};

// Which passes run.
struct Kinds {
  bool scripts = false, iframes = false, comments = false;
};

// The engine's numbered modes: 0 all three passes, 1 scripts, 2 comments,
// any other value none; includeIFrames adds the inline-frame pass.
Kinds kindsOfMode(int removeMode, bool includeIFrames);

enum class Breaks { CrLf, Keep };

// Which style blocks protect their comments: every closed one, as script
// blocks do (All), or only the first, when it closes before the first
// </head> (Head).
enum class Styles { All, Head };

std::int64_t removeTagBlocks(const std::string& open, const std::string& close, std::string& text);

// The page as it would be written: lines split, each followed by CR LF,
// passes run, lines split again and each followed by CR LF. With Keep, that
// result again, but with every break that stems from a break of the page
// written as that break's bytes; the break added after a last line that had
// none is left out, and where a removal took the page's last break and CR LF
// adds one to end the text, the page's last break is written.
std::string cleanPage(const std::string& fileBytes, Kinds kinds, Breaks breaks, Counts& counts,
                      Styles styles = Styles::All);

}  // namespace reference
