#pragma once

#include <string_view>
#include <system_error>

namespace quillmere {

// The reason errno holds now.
std::error_code lastError();

// Writes all of bytes, however the system splits the write up; a signal that
// interrupts it is no failure.
std::error_code writeAll(int fd, std::string_view bytes);

// Owns a file descriptor and closes it on every way out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
  ~FileDescriptor();
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  // Handed on, so that a file made for one use can serve the next.
  FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;

  int get() const { return m_fd; }
  // Hands the descriptor to an owner of another kind (fdopendir, say).
  int release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
  }
  // Closes now: a failed close can mean the data did not reach the disk.
  std::error_code close();

 private:
  int m_fd;
};

}  // namespace quillmere
