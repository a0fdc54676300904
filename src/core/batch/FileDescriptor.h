#pragma once

#include <string_view>
#include <system_error>

namespace quillmere {

// The reason errno holds now.
std::error_code LastError();

// Writes all of bytes, however the system splits the write up; a signal that
// interrupts it is no failure.
std::error_code WriteAll(int fd, std::string_view bytes);

// Owns a file descriptor and closes it on every way out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  // Handed on, so that a file made for one use can serve the next.
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;

  int get() const { return fd_; }
  // Hands the descriptor to an owner of another kind (fdopendir, say).
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now: a failed close can mean the data did not reach the disk.
  std::error_code close();

 private:
  int fd_;
};

}  // namespace quillmere
