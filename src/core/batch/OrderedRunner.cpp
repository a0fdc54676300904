#include "core/batch/OrderedRunner.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "core/batch/ThreadStarts.h"

namespace quillmere {

namespace {

using Gate = OrderedRunner::Gate;

// Runs items one after the other on the calling thread.
bool RunAlone(std::size_t count, OrderedRunner::Steps& steps) {
  Gate state = Gate::Open;
  for (std::size_t i = 0; i < count && state != Gate::End; ++i) {
    const OrderedRunner::Prepared prepared = steps.prepare(i);
    bool worked = false;
    if (prepared.work && state == Gate::Open) {
      state = steps.gate();
      if (state == Gate::Open) {
        steps.work(i);
        worked = true;
      }
    }
    steps.finish(i, worked);
  }
  return state == Gate::Open;
}

// The parallel run: the calling thread prepares items ahead of the workers,
// hands them out in small batches and finishes them in list order as they
// are done.
class Pool {
 public:
  Pool(std::size_t count, unsigned jobs, OrderedRunner::Steps& steps)
      : count_(count), jobs_(jobs), steps_(steps), slots_(count) {}

  ~Pool() {
    // Workers are told to end and joined on every way out, an exception of a
    // step included, before the slots they work on go away.
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
      queue_.clear();
    }
    workReady_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  // Starts the workers; as many as the system gives when it cannot make them
  // all. Returns how many run.
  unsigned start() {
    jobs_ = StartThreads(workers_, jobs_,
                         [this](unsigned) { return std::thread([this] { serve(); }); });
    return jobs_;
  }

  bool run() {
    // A window of prepared items keeps every worker busy without running far
    // ahead of the reports.
    const std::size_t window = static_cast<std::size_t>(jobs_) * kBatch;
    std::size_t next = 0;
    for (;;) {
      while (pending_.size() < window && next < count_ && gateState() != Gate::End) {
        const OrderedRunner::Prepared prepared = steps_.prepare(next);
        // An item that must follow an earlier one waits until that one is
        // finished (and so done).
        if (prepared.after) {
          while (!pending_.empty() && pending_.front() <= *prepared.after) finishFront();
        }
        Slot& slot = slots_[next];
        if (prepared.work && gateState() == Gate::Open) {
          batch_.push_back(next);
          batchWeight_ += prepared.weight;
        } else {
          slot.sent = slot.done = true;
        }
        pending_.push_back(next++);
        const std::size_t share = std::clamp<std::size_t>((count_ - next) / jobs_, 1, kBatch);
        if (batch_.size() >= share || batchWeight_ >= kBatchWeight) pushBatch();
      }
      if (pending_.empty()) break;
      finishFront();
    }
    return gateState() == Gate::Open;
  }

 private:
  struct Slot {
    bool sent = false;  // handed to the workers, or nothing to hand
    bool done = false;
    bool worked = false;
    std::exception_ptr error;
  };

  // A batch is closed at kBatch items or kBatchWeight, and kept small enough
  // near the end of the list that every worker still gets a share: waking a
  // thread costs more than preparing an item.
  static constexpr std::size_t kBatch = 8;
  static constexpr std::uint64_t kBatchWeight = 256 * 1024;

  Gate gateState() const { return gate_.load(std::memory_order_acquire); }

  // End outranks Closed: once the walk is to end, it ends.
  void closeGate(Gate gate) {
    Gate seen = gate_.load(std::memory_order_acquire);
    while (seen != Gate::End && seen != gate &&
           !gate_.compare_exchange_weak(seen, gate, std::memory_order_acq_rel)) {
    }
  }

  void pushBatch() {
    if (batch_.empty()) return;
    {
      std::lock_guard lock(mutex_);
      for (std::size_t index : batch_) slots_[index].sent = true;
      queue_.push_back(std::move(batch_));
    }
    batch_.clear();
    batchWeight_ = 0;
    workReady_.notify_one();
  }

  void finishFront() {
    const std::size_t index = pending_.front();
    if (!slots_[index].sent) pushBatch();  // it is in the batch being filled
    bool worked = false;
    std::exception_ptr error;
    {
      std::unique_lock lock(mutex_);
      awaited_ = index;
      workDone_.wait(lock, [&] { return slots_[index].done; });
      awaited_ = kNone;
      worked = slots_[index].worked;
      error = slots_[index].error;
    }
    pending_.pop_front();
    if (error) std::rethrow_exception(error);
    steps_.finish(index, worked);
  }

  // A worker: items of a batch in list order, each started only when the
  // gate is open.
  void serve() {
    for (;;) {
      std::vector<std::size_t> batch;
      {
        std::unique_lock lock(mutex_);
        workReady_.wait(lock, [&] { return closing_ || !queue_.empty(); });
        if (queue_.empty()) return;
        batch = std::move(queue_.front());
        queue_.pop_front();
      }
      for (std::size_t index : batch) {
        Gate gate = gateState();
        if (gate == Gate::Open) gate = steps_.gate();
        if (gate != Gate::Open) closeGate(gate);
        bool worked = false;
        std::exception_ptr error;
        if (gate == Gate::Open) {
          try {
            steps_.work(index);
            worked = true;
          } catch (...) {
            error = std::current_exception();
          }
        }
        bool wake = false;
        {
          std::lock_guard lock(mutex_);
          Slot& slot = slots_[index];
          slot.done = true;
          slot.worked = worked;
          slot.error = error;
          wake = awaited_ == index;
          if (closing_) return;
        }
        // Only the item finished next is waited for.
        if (wake) workDone_.notify_one();
      }
    }
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  const std::size_t count_;
  unsigned jobs_;
  OrderedRunner::Steps& steps_;
  std::vector<Slot> slots_;
  std::deque<std::size_t> pending_;  // prepared, not yet finished, in list order
  std::vector<std::size_t> batch_;   // being filled
  std::uint64_t batchWeight_ = 0;

  std::mutex mutex_;  // guards what follows and the slots' flags
  std::condition_variable workReady_;
  std::condition_variable workDone_;
  std::deque<std::vector<std::size_t>> queue_;
  std::size_t awaited_ = kNone;
  std::atomic<Gate> gate_{Gate::Open};
  bool closing_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace

OrderedRunner::OrderedRunner(unsigned jobs)
    : jobs_(jobs != 0 ? jobs : std::max(1u, std::thread::hardware_concurrency())) {}

bool OrderedRunner::run(std::size_t count, Steps& steps) {
  jobsUsed_ = 1;
  if (jobs_ <= 1 || count <= 1) return RunAlone(count, steps);
  Pool pool(count, static_cast<unsigned>(std::min<std::size_t>(jobs_, count)), steps);
  const unsigned started = pool.start();
  if (started == 0) return RunAlone(count, steps);
  jobsUsed_ = started;
  return pool.run();
}

}  // namespace quillmere
