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

#include "core/batch/Processors.h"
#include "core/batch/ThreadStarts.h"

namespace quillmere {

namespace {

using Gate = OrderedRunner::Gate;

// Runs items one after the other on the calling thread.
bool runAlone(std::size_t count, OrderedRunner::Steps& steps) {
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
      : m_count(count), m_jobs(jobs), m_steps(steps), m_slots(count) {}

  ~Pool() {
    // Workers are told to end and joined on every way out, an exception of a
    // step included, before the slots they work on go away.
    {
      std::lock_guard lock(m_mutex);
      m_closing = true;
      m_queue.clear();
    }
    m_workReady.notify_all();
    for (std::thread& worker : m_workers) worker.join();
  }

  // Starts the workers; as many as the system gives when it cannot make them
  // all. Returns how many run.
  unsigned start() {
    m_jobs = startThreads(m_workers, m_jobs,
                          [this](unsigned) { return std::thread([this] { serve(); }); });
    return m_jobs;
  }

  bool run() {
    // A window of prepared items keeps every worker busy without running far
    // ahead of the reports.
    const std::size_t window = static_cast<std::size_t>(m_jobs) * kBatch;
    std::size_t next = 0;
    for (;;) {
      while (m_pending.size() < window && next < m_count && gateState() != Gate::End) {
        const OrderedRunner::Prepared prepared = m_steps.prepare(next);
        // An item that must follow an earlier one waits until that one is
        // finished (and so done).
        if (prepared.after) {
          while (!m_pending.empty() && m_pending.front() <= *prepared.after) finishFront();
        }
        Slot& slot = m_slots[next];
        if (prepared.work && gateState() == Gate::Open) {
          m_batch.push_back(next);
          m_batchWeight += prepared.weight;
        } else {
          slot.sent = slot.done = true;
        }
        m_pending.push_back(next++);
        const std::size_t share = std::clamp<std::size_t>((m_count - next) / m_jobs, 1, kBatch);
        if (m_batch.size() >= share || m_batchWeight >= kBatchWeight) pushBatch();
      }
      if (m_pending.empty()) break;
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

  Gate gateState() const { return m_gate.load(std::memory_order_acquire); }

  // End outranks Closed: once the walk is to end, it ends.
  void closeGate(Gate gate) {
    Gate seen = m_gate.load(std::memory_order_acquire);
    while (seen != Gate::End && seen != gate &&
           !m_gate.compare_exchange_weak(seen, gate, std::memory_order_acq_rel)) {
    }
  }

  void pushBatch() {
    if (m_batch.empty()) return;
    {
      std::lock_guard lock(m_mutex);
      for (std::size_t index : m_batch) m_slots[index].sent = true;
      m_queue.push_back(std::move(m_batch));
    }
    m_batch.clear();
    m_batchWeight = 0;
    m_workReady.notify_one();
  }

  void finishFront() {
    const std::size_t index = m_pending.front();
    if (!m_slots[index].sent) pushBatch();  // it is in the batch being filled
    bool worked = false;
    std::exception_ptr error;
    {
      std::unique_lock lock(m_mutex);
      m_awaited = index;
      m_workDone.wait(lock, [&] { return m_slots[index].done; });
      m_awaited = kNone;
      worked = m_slots[index].worked;
      error = m_slots[index].error;
    }
    m_pending.pop_front();
    if (error) std::rethrow_exception(error);
    m_steps.finish(index, worked);
  }

  // A worker: items of a batch in list order, each started only when the
  // gate is open.
  void serve() {
    for (;;) {
      std::vector<std::size_t> batch;
      {
        std::unique_lock lock(m_mutex);
        m_workReady.wait(lock, [&] { return m_closing || !m_queue.empty(); });
        if (m_queue.empty()) return;
        batch = std::move(m_queue.front());
        m_queue.pop_front();
      }
      for (std::size_t index : batch) {
        Gate gate = gateState();
        if (gate == Gate::Open) gate = m_steps.gate();
        if (gate != Gate::Open) closeGate(gate);
        bool worked = false;
        std::exception_ptr error;
        if (gate == Gate::Open) {
          try {
            m_steps.work(index);
            worked = true;
          } catch (...) {
            error = std::current_exception();
          }
        }
        bool wake = false;
        {
          std::lock_guard lock(m_mutex);
          Slot& slot = m_slots[index];
          slot.done = true;
          slot.worked = worked;
          slot.error = error;
          wake = m_awaited == index;
          if (m_closing) return;
        }
        // Only the item finished next is waited for.
        if (wake) m_workDone.notify_one();
      }
    }
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  const std::size_t m_count;
  unsigned m_jobs;
  OrderedRunner::Steps& m_steps;
  std::vector<Slot> m_slots;
  std::deque<std::size_t> m_pending;  // prepared, not yet finished, in list order
  std::vector<std::size_t> m_batch;   // being filled
  std::uint64_t m_batchWeight = 0;

  std::mutex m_mutex;  // guards what follows and the slots' flags
  std::condition_variable m_workReady;
  std::condition_variable m_workDone;
  std::deque<std::vector<std::size_t>> m_queue;
  std::size_t m_awaited = kNone;
  std::atomic<Gate> m_gate{Gate::Open};
  bool m_closing = false;
  std::vector<std::thread> m_workers;
};

}  // namespace

OrderedRunner::OrderedRunner(unsigned jobs) : m_jobs(jobs != 0 ? jobs : usableProcessors()) {}

bool OrderedRunner::run(std::size_t count, Steps& steps) {
  m_jobsUsed = 1;
  if (m_jobs <= 1 || count <= 1) return runAlone(count, steps);
  Pool pool(count, static_cast<unsigned>(std::min<std::size_t>(m_jobs, count)), steps);
  const unsigned started = pool.start();
  if (started == 0) return runAlone(count, steps);
  m_jobsUsed = started;
  return pool.run();
}

}  // namespace quillmere
