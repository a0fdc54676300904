#include "core/batch/PageBuffers.h"

#include <new>

namespace quillmere {

std::string PageBuffers::take() {
  std::lock_guard lock(mutex_);
  if (free_.empty()) return {};
  std::string text = std::move(free_.back());
  free_.pop_back();
  keptRoom_ -= text.capacity();
  return text;
}

void PageBuffers::giveBack(std::string text) noexcept {
  if (text.capacity() > kKeptRoom) return;
  std::lock_guard lock(mutex_);
  if (keptRoom_ + text.capacity() > kKeptTotal) return;
  try {
    const std::size_t room = text.capacity();
    free_.push_back(std::move(text));
    keptRoom_ += room;
  } catch (const std::bad_alloc&) {
    // Without room to keep it the buffer is simply freed.
  }
}

}  // namespace quillmere
