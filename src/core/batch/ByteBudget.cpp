#include "core/batch/ByteBudget.h"

#include "core/batch/PageHold.h"

namespace quillmere {

void ByteBudget::take(std::uint64_t bytes) {
  std::unique_lock lock(mutex_);
  const std::uint64_t ticket = nextTicket_++;
  // First come, first served: a large page is not passed by small ones for
  // ever, and once its turn comes it waits only for the pages in flight.
  const auto hasRoom = [&] {
    return ticket == served_ && (inFlight_ == 0 || inFlight_ + bytes <= limit_);
  };
  if (!hasRoom()) HoldForRoom();
  room_.wait(lock, hasRoom);
  inFlight_ += bytes;
  ++served_;
  lock.unlock();
  room_.notify_all();  // the next in turn may fit as well
}

void ByteBudget::giveBack(std::uint64_t bytes) {
  {
    std::lock_guard lock(mutex_);
    inFlight_ -= bytes;
  }
  room_.notify_all();
}

std::uint64_t ByteBudget::inFlight() const {
  std::lock_guard lock(mutex_);
  return inFlight_;
}

std::size_t ByteBudget::waiting() const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(nextTicket_ - served_);
}

}  // namespace quillmere
