/*
 * Keeps the strings of finished pages in a mutex-guarded stack, so that a lease starts with the
 * room of the one returned last.
 */
#include "core/batch/PageBuffers.h"

#include <new>

namespace quillmere {

std::string PageBuffers::take() {
  std::lock_guard lock(m_mutex);
  if (m_free.empty()) return {};
  std::string text = std::move(m_free.back());
  m_free.pop_back();
  m_keptRoom -= text.capacity();
  return text;
}

void PageBuffers::giveBack(std::string text) noexcept {
  if (text.capacity() > kKeptRoom) return;
  std::lock_guard lock(m_mutex);
  if (m_keptRoom + text.capacity() > kKeptTotal) return;
  try {
    // Read before the move empties text, and added after push_back, so a bad_alloc leaves the
    // total unchanged.
    const std::size_t room = text.capacity();
    m_free.push_back(std::move(text));
    m_keptRoom += room;
  } catch (const std::bad_alloc&) {
    // Without room to keep it the buffer is simply freed.
  }
}

}  // namespace quillmere
