/*
 * Wraps POSIX descriptors so that failures come back as std::error_code and each open descriptor
 * has one owner, with -1 standing for none.
 */
#include "core/batch/FileDescriptor.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quillmere {

std::error_code lastError() {
  return {errno, std::generic_category()};
}

std::error_code writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // Linux writes at most about 2 GiB at once.
    const std::size_t chunk = std::min<std::size_t>(bytes.size(), 1u << 30);
    const ssize_t n = ::write(fd, bytes.data(), chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    // A short write is no error: the next round sends what is left.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

FileDescriptor::~FileDescriptor() {
  if (m_fd >= 0) ::close(m_fd);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = other.m_fd;
    other.m_fd = -1;
  }
  return *this;
}

std::error_code FileDescriptor::close() {
  const int fd = m_fd;
  // Forgotten before the close, so that the destructor cannot close the same number again, even
  // when this close fails.
  m_fd = -1;
  return ::close(fd) == 0 ? std::error_code() : lastError();
}

}  // namespace quillmere
