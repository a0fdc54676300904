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
  explicit ByteBudget(std::uint64_t limit) : limit_(limit) {}

  // The room taken for one page, given back when the hold ends.
  class Hold {
   public:
    Hold(ByteBudget& budget, std::uint64_t bytes) : budget_(budget), bytes_(bytes) {
      budget_.take(bytes_);
    }
    ~Hold() { budget_.giveBack(bytes_); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    ByteBudget& budget_;
    std::uint64_t bytes_;
  };

  std::uint64_t inFlight() const;
  // Pages waiting for room now: lets a test see a page held back.
  std::size_t waiting() const;

 private:
  void take(std::uint64_t bytes);
  void giveBack(std::uint64_t bytes);

  const std::uint64_t limit_;
  mutable std::mutex mutex_;
  std::condition_variable room_;
  std::uint64_t inFlight_ = 0;
  std::uint64_t nextTicket_ = 0;  // given to the next page that asks
  std::uint64_t served_ = 0;      // the ticket whose turn it is
};

}  // namespace quillmere
