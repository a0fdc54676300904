#include "core/batch/ByteBudget.h"

#include "core/batch/PageHold.h"

namespace quillmere {

void ByteBudget::take(std::uint64_t bytes) {
  std::unique_lock lock(m_mutex);
  const std::uint64_t ticket = m_nextTicket++;
  // First come, first served: a large page is not passed by small ones for
  // ever, and once its turn comes it waits only for the pages in flight.
  const auto hasRoom = [&] {
    return ticket == m_served && (m_inFlight == 0 || m_inFlight + bytes <= m_limit);
  };
  if (!hasRoom()) holdForRoom();
  m_room.wait(lock, hasRoom);
  m_inFlight += bytes;
  ++m_served;
  lock.unlock();
  m_room.notify_all();  // the next in turn may fit as well
}

void ByteBudget::giveBack(std::uint64_t bytes) {
  {
    std::lock_guard lock(m_mutex);
    m_inFlight -= bytes;
  }
  m_room.notify_all();
}

std::uint64_t ByteBudget::inFlight() const {
  std::lock_guard lock(m_mutex);
  return m_inFlight;
}

std::size_t ByteBudget::waiting() const {
  std::lock_guard lock(m_mutex);
  return static_cast<std::size_t>(m_nextTicket - m_served);
}

}  // namespace quillmere
