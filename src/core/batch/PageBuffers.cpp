#include "core/batch/PageBuffers.h"

#include <new>

namespace quillmere {

std::string PageBuffers::take() {
  std::lock_guard lock(mutex_);
  if (free_.empty()) return {};
  std::string text = std::move(free_.back());
  free_.pop_back();
  return text;
}

void PageBuffers::giveBack(std::string text) noexcept {
  if (text.capacity() > kKeptRoom) return;
  std::lock_guard lock(mutex_);
  try {
    free_.push_back(std::move(text));
  } catch (const std::bad_alloc&) {
    // Without room to keep it the buffer is simply freed.
  }
}

}  // namespace quillmere
