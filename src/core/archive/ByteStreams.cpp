#include "core/archive/ByteStreams.h"

#include <algorithm>
#include <cstring>

namespace quillmere {

std::size_t MemorySource::read(char* data, std::size_t size) {
  const std::size_t n = std::min(size, bytes_.size() - at_);
  if (n > 0) std::memcpy(data, bytes_.data() + at_, n);
  at_ += n;
  return n;
}

}  // namespace quillmere
