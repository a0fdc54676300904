// The progress bar's line fits the terminal it is drawn on.
#include "cli/ProgressBar.h"

#include <gtest/gtest.h>

namespace quillmere::cli {
namespace {

using namespace std::chrono_literals;

// A line may take at most columns - 1. The full one is 45 long: 32 for the bar with its brackets,
// 9 for the percentage, 4 for " 3/6", so 46 columns hold it and 45 cut the bar to 29 cells. Half
// of 29 is 14.5, drawn as 14. A bar below 10 cells is dropped, then the counts, then everything.
TEST(ProgressBarTest, LineNarrowsToTheTerminal) {
  const struct {
    const char* name;
    int columns;
    std::int64_t current, total;
    std::string line;
  } cases[] = {
      {"a wide terminal: the full bar", 120, 3, 6, "[###############               ]  50.00 % 3/6"},
      {"just wide enough for the full bar", 46, 3, 6,
       "[###############               ]  50.00 % 3/6"},
      {"one column less: a shorter bar", 45, 3, 6, "[##############               ]  50.00 % 3/6"},
      {"the shortest bar", 26, 1, 2, "[#####     ]  50.00 % 1/2"},
      {"no room for a bar: the figures", 25, 1, 2, " 50.00 % 1/2"},
      {"no room for the counts: the percentage", 12, 1, 2, "50.00 %"},
      {"large counts take their room from the bar", 40, 500000, 1000000,
       "[######       ]  50.00 % 500000/1000000"},
      {"no room at all", 7, 1, 2, ""},
      {"an empty list is done", 80, 0, 0, "[##############################] 100.00 % 0/0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = ProgressBar::render(c.current, c.total, c.columns);
    EXPECT_EQ(line, c.line);
    // Bytes equal columns here because the line is plain ASCII.
    EXPECT_LT(static_cast<int>(line.size()), c.columns) << "the last column stays free";
  }
}

// The rate and the time left, as pv and rsync --info=progress2 show them,
// once a second has gone by; what does not fit goes before the figures do.
TEST(ProgressBarTest, RateAndTimeLeftAfterASecond) {
  // The rate is current / elapsed and the time left is the remaining pages over that rate: 30
  // pages in 2 s make 15 pages/s, and the 90 left take 6 s. At 50 columns the texts use 37, which
  // leaves a bar of 10 cells. Without the bar the line is 36 long, so it fits 40 columns but not
  // 36, where the rate goes.
  const struct {
    const char* name;
    int columns;
    std::int64_t current, total;
    ProgressBar::Clock::duration elapsed;
    std::string line;
  } cases[] = {
      {"too early to tell", 120, 1, 4, 999ms, "[#######                       ]  25.00 % 1/4"},
      {"the rate and the time left", 120, 30, 120, 2s,
       "[#######                       ]  25.00 % 30/120 15 pages/s 0:06 left"},
      {"a slow run", 120, 1, 4, 2s,
       "[#######                       ]  25.00 % 1/4 0.5 pages/s 0:06 left"},
      {"one page a second", 120, 1, 4, 1s,
       "[#######                       ]  25.00 % 1/4 1.0 page/s 0:03 left"},
      {"hours left", 120, 1, 7201, 1s,
       "[                              ]   0.01 % 1/7201 1.0 page/s 2:00:00 left"},
      {"done: no time left", 120, 4, 4, 2s,
       "[##############################] 100.00 % 4/4 2.0 pages/s"},
      {"a shorter bar first", 50, 30, 120, 2s, "[##        ]  25.00 % 30/120 15 pages/s 0:06 left"},
      {"then no bar", 40, 30, 120, 2s, " 25.00 % 30/120 15 pages/s 0:06 left"},
      {"then no rate", 36, 30, 120, 2s, " 25.00 % 30/120 0:06 left"},
      {"then no time left", 24, 30, 120, 2s, " 25.00 % 30/120"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = ProgressBar::render(c.current, c.total, c.columns, c.elapsed);
    EXPECT_EQ(line, c.line);
    EXPECT_LT(static_cast<int>(line.size()), c.columns) << "the last column stays free";
  }
}

// The test hands update() its times, so it needs no sleeping. nullopt means that no redraw is due,
// while a string, even an empty one, is the answer of a redraw.
TEST(ProgressBarTest, RedrawsAreLimitedExceptTheLastAndAChangeOfWidth) {
  ProgressBar bar;
  const auto start = ProgressBar::Clock::now();
  // The carriage return goes back to the first column and the escape sequence clears to the end of
  // the line, so a shorter line leaves no rest of a longer one.
  const std::string erase = "\r\x1b[K";
  ASSERT_EQ(bar.update(1, 4, 80, start), erase + ProgressBar::render(1, 4, 80));
  EXPECT_EQ(bar.update(2, 4, 80, start + 1ms), std::nullopt) << "too soon";
  EXPECT_EQ(bar.update(2, 4, 40, start + 2ms), erase + ProgressBar::render(2, 4, 40))
      << "the terminal was resized";
  EXPECT_EQ(bar.update(3, 4, 40, start + 3ms), std::nullopt);
  EXPECT_EQ(bar.update(4, 4, 40, start + 4ms), erase + ProgressBar::render(4, 4, 40))
      << "the last page is always drawn";
  EXPECT_EQ(bar.erase(), erase);
  EXPECT_EQ(bar.erase(), "") << "nothing left to erase";

  // Too narrow for anything: what was shown goes, nothing is drawn.
  ASSERT_TRUE(bar.update(1, 4, 80, start + 100ms).has_value());
  // The width changed, so the 1 ms since the last drawing does not hold this back; the old line is
  // erased and nothing replaces it. The next call finds nothing on screen and returns an empty
  // string.
  EXPECT_EQ(bar.update(2, 4, 5, start + 101ms), erase);
  EXPECT_EQ(bar.update(4, 4, 5, start + 200ms), "");
  EXPECT_EQ(bar.erase(), "");
}

}  // namespace
}  // namespace quillmere::cli
