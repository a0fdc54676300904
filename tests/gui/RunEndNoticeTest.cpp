/*
 * Checks that the end of a run is told only if the run lasted at least RunEndNotice::kLongRun and
 * the window is not active. The notice gets its clock as a function, so the tests let a minute
 * pass by adding to a variable.
 */
#include "gui/RunEndNotice.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

using namespace std::chrono_literals;

TEST(RunEndNoticeTest, OnlyARunThatTookAWhileEndingInAnotherWindowIsTold) {
  struct Case {
    const char* name;
    std::chrono::milliseconds took;
    bool windowActive;
    bool due;
  };
  const Case cases[] = {
      {"a long run, the user elsewhere", 60s, false, true},
      {"exactly the threshold counts as long", RunEndNotice::kLongRun, false, true},
      {"just under the threshold is short", RunEndNotice::kLongRun - 1ms, false, false},
      {"a short run needs no notice", 200ms, false, false},
      {"a long run watched in the window needs none", 60s, true, false},
  };
  for (const Case& c : cases) {
    // Starts an hour past the zero time point: if the start were not recorded, the 200 ms run
    // would seem to last over an hour and its case would fail.
    auto now = std::chrono::steady_clock::time_point{} + 1h;
    RunEndNotice notice([&now] { return now; });
    notice.runStarted();
    now += c.took;
    EXPECT_EQ(notice.isDue(c.windowActive), c.due) << c.name;
  }
}

TEST(RunEndNoticeTest, EachRunIsTimedFromItsOwnStart) {
  auto now = std::chrono::steady_clock::time_point{};
  RunEndNotice notice([&now] { return now; });
  notice.runStarted();
  now += 1min;
  ASSERT_TRUE(notice.isDue(false));
  // The idle minute before the second run is not part of it.
  notice.runStarted();
  // Only 1 s since the second start, but 61 s since the first, which would still be due.
  now += 1s;
  EXPECT_FALSE(notice.isDue(false));
}

}  // namespace
}  // namespace quillmere
