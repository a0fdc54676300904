// A run holds at most a budget of bytes of pages at once, whatever its jobs,
// and never refuses a page for its size.
#include "core/batch/ByteBudget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "RecordingSink.h"
#include "core/batch/BatchRun.h"
#include "core/batch/PageHold.h"
#include "support/WarcFixtures.h"

namespace quillmere::test {
namespace {

// Takes bytes on a thread of its own and holds them until released.
class Taker {
 public:
  Taker(ByteBudget& budget, std::uint64_t bytes)
      : m_thread([this, &budget, bytes] {
          const ByteBudget::Hold hold(budget, bytes);
          m_holding = true;
          while (!m_released) std::this_thread::yield();
        }) {}
  ~Taker() {
    m_released = true;
    m_thread.join();
  }
  Taker(const Taker&) = delete;
  Taker& operator=(const Taker&) = delete;

  bool holding() const { return m_holding; }

 private:
  std::atomic<bool> m_holding{false};
  std::atomic<bool> m_released{false};
  std::thread m_thread;
};

void waitUntil(const std::function<bool()>& condition) {
  while (!condition()) std::this_thread::yield();
}

TEST(ByteBudget, APageWaitsUntilThoseInFlightLeaveRoom) {
  const struct {
    const char* name;
    std::uint64_t first, second;
    bool waits;
  } cases[] = {
      {"both fit", 40, 60, false},
      {"the second does not fit beside the first", 60, 60, true},
      {"a page larger than the budget waits until it is alone", 10, 500, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ByteBudget budget(100);
    std::optional<Taker> first(std::in_place, budget, c.first);
    waitUntil([&] { return first->holding(); });
    Taker second(budget, c.second);
    if (c.waits) {
      waitUntil([&] { return budget.waiting() == 1; });
      EXPECT_FALSE(second.holding());
      EXPECT_EQ(budget.inFlight(), c.first);
      first.reset();  // gives its room back
    }
    waitUntil([&] { return second.holding(); });
    EXPECT_EQ(budget.inFlight(), c.second + (c.waits ? 0 : c.first));
  }
}

TEST(ByteBudget, PagesAreServedInTheOrderTheyAsked) {
  ByteBudget budget(100);
  std::optional<Taker> first(std::in_place, budget, 50);
  waitUntil([&] { return first->holding(); });
  Taker large(budget, 80);  // must wait for the first
  waitUntil([&] { return budget.waiting() == 1; });
  Taker small(budget, 10);  // would fit now, but the large one asked first
  waitUntil([&] { return budget.waiting() == 2; });
  EXPECT_FALSE(small.holding());
  first.reset();
  waitUntil([&] { return large.holding() && small.holding(); });
  EXPECT_EQ(budget.inFlight(), 90u);
}

// Runs files with two jobs, each file held between its read and its write
// until the other one is either held there too or waits for room. Tells how
// many were held at once and whether one waited.
struct HeldAtOnce {
  int most = 0;
  bool waitedForRoom = false;
};
HeldAtOnce runHolding(const std::vector<std::string>& files, RunOptions options,
                      RecordingSink& sink) {
  options.destination = Destination::Folder;
  options.layout = FolderLayout::Flat;
  options.jobs = 2;
  std::mutex mutex;
  std::condition_variable changed;
  int read = 0;
  HeldAtOnce held;
  setPageHold([&](const std::string&) {
    std::unique_lock lock(mutex);
    held.most = std::max(held.most, ++read);
    changed.notify_all();
    changed.wait(lock, [&] { return held.most == 2 || held.waitedForRoom; });
    --read;
  });
  setRoomWaitHold([&] {
    const std::lock_guard lock(mutex);
    held.waitedForRoom = true;
    changed.notify_all();
  });
  BatchRun(options).run(files, sink);
  setPageHold({});
  setRoomWaitHold({});
  return held;
}

// With room for one page, a second job waits instead of reading its page.
TEST(ByteBudget, ARunHoldsNoMorePagesThanItsBudgetWhateverItsJobs) {
  TempTree t;
  const std::string dirty = std::string(3000, 'a') + "<script>x()</script>\n";
  const std::vector<std::string> pages = {writeFile(t, "a.htm", dirty),
                                          writeFile(t, "b.htm", dirty)};
  RunOptions options;
  options.destinationFolder = t.path("out");
  options.bytesInFlight = 4000;  // one page and its room, not two
  RecordingSink sink;
  const HeldAtOnce held = runHolding(pages, options, sink);
  EXPECT_EQ(held.most, 1);
  EXPECT_TRUE(held.waitedForRoom);
  EXPECT_EQ(sink.pages(PageOutcome::Written), pages);
}

// An archive streams its records: it counts for its records' room, not its
// size, so archives as large as the budget still run side by side.
TEST(ByteBudget, ArchivesCountForTheRoomOfTheirRecordsNotTheirSize) {
  TempTree t;
  const std::string archive = warcRecord(
      {{"WARC-Type", "resource"}, {"Content-Type", "text/plain"}}, std::string(3000, 'a'));
  const std::vector<std::string> archives = {writeFile(t, "a.warc", archive),
                                             writeFile(t, "b.warc", archive)};
  RunOptions options;
  options.destinationFolder = t.path("out");
  options.bytesInFlight = 5000;  // less than two archives' size
  options.archiveRoom = 2000;    // but room for two archives' records
  RecordingSink sink;
  const HeldAtOnce held = runHolding(archives, options, sink);
  EXPECT_EQ(held.most, 2);
  EXPECT_FALSE(held.waitedForRoom);
  EXPECT_EQ(sink.pages(PageOutcome::Written), archives);
}

TEST(ByteBudget, ARunCleansPagesLargerThanItsBudgetWithManyJobs) {
  TempTree t;
  std::vector<std::string> pages;
  const std::string dirty = std::string(5000, 'a') + "<script>x()</script>\n";
  for (int i = 0; i < 16; ++i)
    pages.push_back(writeFile(t, "p" + std::to_string(i) + ".htm", dirty));
  RunOptions options;
  options.destination = Destination::Folder;
  options.destinationFolder = t.path("out");
  options.layout = FolderLayout::Flat;
  options.jobs = 8;
  options.bytesInFlight = 1000;  // less than any one page
  RecordingSink sink;
  const RunSummary summary = BatchRun(options).run(pages, sink);
  EXPECT_TRUE(sink.failures.empty());
  EXPECT_EQ(summary.pagesCounted(), pages.size());
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(t.read("out/p" + std::to_string(i) + ".htm"), std::string(5000, 'a') + "\r\n");
  }
}

}  // namespace
}  // namespace quillmere::test
