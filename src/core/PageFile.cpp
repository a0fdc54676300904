#include "core/PageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <new>

#include "core/FileDescriptor.h"
#include "core/FileError.h"

namespace quillmere {

namespace {

using Fd = FileDescriptor;

}  // namespace

bool IsFolder(const std::string& path) {
  std::string p = path;
  if (p.size() > 1 && p.back() == '/') p.pop_back();
  struct stat st;
  return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::error_code ReadPageFile(const std::string& path, std::string& bytes) {
  // O_NONBLOCK keeps a FIFO from blocking the open; it is refused just after.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return LastError();
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return LastError();
  if (!S_ISREG(st.st_mode)) return FileError::NotRegularFile;
  try {
    const auto size = static_cast<std::size_t>(st.st_size);
    // Room for lone line breaks to become CR LF without moving the page; a
    // page that needs more still stays below three times its size.
    bytes.clear();
    bytes.reserve(size + std::min<std::size_t>(size / 16, std::size_t{4} << 20) + 256);
    bytes.resize(size);
    std::size_t got = 0;
    for (;;) {
      if (got == bytes.size()) bytes.resize(bytes.size() + 65536);  // the file grew
      const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
      if (n < 0) {
        if (errno == EINTR) continue;
        return LastError();
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
  } catch (const std::bad_alloc&) {
    bytes.clear();
    bytes.shrink_to_fit();
    return std::make_error_code(std::errc::not_enough_memory);
  }
  return {};
}

std::error_code MakeFolders(const std::string& path) {
  std::error_code error;
  const bool created = std::filesystem::create_directories(path, error);
  if (error) return error;
  if (!created && !IsFolder(path)) return std::make_error_code(std::errc::not_a_directory);
  return {};
}

}  // namespace quillmere
