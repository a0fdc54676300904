// Work on several threads, everything else in list order on the calling
// thread.
#include "core/batch/OrderedRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace quillmere {
namespace {

// Every step is recorded. On a worker thread the first item's work waits until
// an item worked on another thread is done, so work ends out of list order on
// every run while finish must still come in list order. Only the items behind
// it on its own thread wait with it; every other thread goes on, whichever
// items the runner hands it.
class RecordingSteps : public OrderedRunner::Steps {
 public:
  explicit RecordingSteps(std::size_t count) : m_done(count) {}

  std::vector<std::size_t> finished;
  std::vector<bool> workedAt;
  std::vector<std::size_t> noWork;                         // items prepare hands back without work
  std::vector<std::pair<std::size_t, std::size_t>> order;  // (item, item that must come first)
  std::size_t endAfterStarts = 0;                          // 0: never
  std::size_t throwAt = static_cast<std::size_t>(-1);
  std::atomic<bool> outOfOrder{false};
  std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> wrongThread{false};

  OrderedRunner::Prepared prepare(std::size_t index) override {
    if (std::this_thread::get_id() != caller) wrongThread = true;
    OrderedRunner::Prepared prepared;
    for (std::size_t item : noWork) {
      if (item == index) prepared.work = false;
    }
    for (const auto& [item, first] : order) {
      if (item == index) prepared.after = first;
    }
    return prepared;
  }

  OrderedRunner::Gate gate() override {
    const std::size_t started = ++m_starts;
    return endAfterStarts != 0 && started > endAfterStarts ? OrderedRunner::Gate::End
                                                           : OrderedRunner::Gate::Open;
  }

  void work(std::size_t index) override {
    for (const auto& [item, first] : order) {
      if (item == index && !m_done[first]) outOfOrder = true;
    }
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock lock(m_mutex);
    if (index == 0 && self != caller) {
      m_workDone.wait(lock, [&] {
        return std::any_of(m_doneOn.begin(), m_doneOn.end(),
                           [&](std::thread::id thread) { return thread != self; });
      });
    }
    m_completed.push_back(index);
    m_doneOn.push_back(self);
    lock.unlock();
    m_workDone.notify_all();
    if (index == throwAt) throw std::runtime_error("work failed");
    m_done[index] = true;
  }

  // Items whose work ended before the first item's did.
  std::size_t doneBeforeFirst() {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::find(m_completed.begin(), m_completed.end(), 0) -
                                    m_completed.begin());
  }

  void finish(std::size_t index, bool worked) override {
    if (std::this_thread::get_id() != caller) wrongThread = true;
    finished.push_back(index);
    workedAt.push_back(worked);
  }

 private:
  std::vector<std::atomic<bool>> m_done;
  std::atomic<std::size_t> m_starts{0};
  std::mutex m_mutex;  // guards m_completed and m_doneOn
  std::condition_variable m_workDone;
  std::vector<std::size_t> m_completed;   // items in the order their work ended
  std::vector<std::thread::id> m_doneOn;  // the thread of each of them
};

std::vector<std::size_t> upto(std::size_t count) {
  std::vector<std::size_t> all(count);
  for (std::size_t i = 0; i < count; ++i) all[i] = i;
  return all;
}

TEST(OrderedRunner, FinishesInListOrderOnTheCallingThread) {
  for (const unsigned jobs : {1u, 3u, 8u}) {
    SCOPED_TRACE(jobs);
    RecordingSteps steps(100);
    steps.noWork = {5, 6, 50};
    steps.order = {{40, 39}, {41, 2}, {99, 0}};
    OrderedRunner runner(jobs);
    EXPECT_TRUE(runner.run(100, steps));
    EXPECT_EQ(steps.finished, upto(100));
    EXPECT_FALSE(steps.wrongThread);
    EXPECT_FALSE(steps.outOfOrder) << "an item started before the one it must follow was done";
    if (jobs > 1) {
      EXPECT_GT(steps.doneBeforeFirst(), 0u) << "work did not end out of list order";
    }
    for (std::size_t i = 0; i < 100; ++i) {
      EXPECT_EQ(steps.workedAt[i], i != 5 && i != 6 && i != 50) << i;
    }
  }
}

TEST(OrderedRunner, EndStartsNothingMoreButFinishesWhatWasStarted) {
  for (const unsigned jobs : {1u, 4u}) {
    SCOPED_TRACE(jobs);
    RecordingSteps steps(200);
    steps.endAfterStarts = 10;
    OrderedRunner runner(jobs);
    EXPECT_FALSE(runner.run(200, steps));
    std::size_t worked = 0;
    for (bool w : steps.workedAt) worked += w ? 1 : 0;
    EXPECT_EQ(worked, 10u);
    // The walk ends: not every item is prepared and finished.
    EXPECT_LT(steps.finished.size(), 200u);
    EXPECT_EQ(steps.finished, upto(steps.finished.size()));
  }
}

TEST(OrderedRunner, FailedWorkReachesTheCaller) {
  for (const unsigned jobs : {1u, 4u}) {
    SCOPED_TRACE(jobs);
    RecordingSteps steps(50);
    steps.throwAt = 20;
    OrderedRunner runner(jobs);
    EXPECT_THROW(runner.run(50, steps), std::runtime_error);
    // Every item before the failed one was finished first.
    EXPECT_EQ(steps.finished, upto(20));
  }
}

}  // namespace
}  // namespace quillmere
