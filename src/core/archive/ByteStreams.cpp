/*
 * Copies out the next bytes and advances m_at, which never passes the end, so the subtraction
 * cannot wrap.
 */
#include "core/archive/ByteStreams.h"

#include <algorithm>
#include <cstring>

namespace quillmere {

std::size_t MemorySource::read(char* data, std::size_t size) {
  const std::size_t n = std::min(size, m_bytes.size() - m_at);
  if (n > 0) std::memcpy(data, m_bytes.data() + m_at, n);
  m_at += n;
  return n;
}

}  // namespace quillmere
