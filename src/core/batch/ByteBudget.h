#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace quillmere {

// Bounds the bytes a run's threads hold at once, whatever their number: a
// page waits until those in flight leave room for it, in the order the pages
// asked. A page larger than the whole budget is never refused: it waits until
// it is alone and then runs.
class ByteBudget {
 public:
  explicit ByteBudget(std::uint64_t limit) : m_limit(limit) {}

  // The room taken for one page, given back when the hold ends.
  class Hold {
   public:
    Hold(ByteBudget& budget, std::uint64_t bytes) : m_budget(budget), m_bytes(bytes) {
      m_budget.take(m_bytes);
    }
    ~Hold() { m_budget.giveBack(m_bytes); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    ByteBudget& m_budget;
    std::uint64_t m_bytes;
  };

  std::uint64_t inFlight() const;
  // Pages waiting for room now: lets a test see a page held back.
  std::size_t waiting() const;

 private:
  void take(std::uint64_t bytes);
  void giveBack(std::uint64_t bytes);

  const std::uint64_t m_limit;
  mutable std::mutex m_mutex;
  std::condition_variable m_room;
  std::uint64_t m_inFlight = 0;
  std::uint64_t m_nextTicket = 0;  // given to the next page that asks
  std::uint64_t m_served = 0;      // the ticket whose turn it is
};

}  // namespace quillmere
