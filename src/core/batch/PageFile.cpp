#include "core/batch/PageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <new>

#include "core/batch/FileDescriptor.h"
#include "core/batch/FileError.h"

namespace quillmere {

namespace {

using Fd = FileDescriptor;

// The kernel copies file data on some processors (AMD's rep movsb) two to
// three times slower when the destination lies 1 to 31 bytes past the source
// modulo 4 KiB (bench/copy_placement). Cached file data starts on 4 KiB
// boundaries, so where the page buffer starts decides the speed of its read
// (1 to 31 bytes past a boundary is slow) and of its write (1 to 31 before).
bool CopiesAtFullSpeed(const char* data) {
  const auto at = reinterpret_cast<std::uintptr_t>(data) % 4096;
  return at == 0 || (at >= 32 && at <= 4096 - 32);
}

// Fresh room for a page, where the kernel copies at full speed if the
// allocator can be brought to place it there. glibc gives a large block a
// mapping of its own and hands it out 16 bytes in; once such a block is
// freed, glibc serves requests of its size from the heap instead, and a block
// held there moves the next one along.
void ReserveRoom(std::string& bytes, std::size_t room) {
  // Swapped out, the old room is freed at once and its bytes are not copied.
  std::string().swap(bytes);
  bytes.reserve(room);
  if (CopiesAtFullSpeed(bytes.data())) return;
  try {
    std::string().swap(bytes);
    bytes.reserve(room);
    if (CopiesAtFullSpeed(bytes.data())) return;
    std::string next;
    next.reserve(room + 64);
    if (CopiesAtFullSpeed(next.data())) bytes.swap(next);
  } catch (const std::bad_alloc&) {
    if (bytes.capacity() < room) throw;  // the page cannot be read at all
  }
}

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
    const std::size_t room = size + std::min<std::size_t>(size / 16, std::size_t{4} << 20) + 256;
    if (bytes.capacity() < room) ReserveRoom(bytes, room);
    // One byte more than the file holds: a read that stops short of it has
    // found the end, with no second read to be told so. Only what lies beyond
    // an earlier page's bytes is zero-filled first.
    bytes.resize(size + 1);
    std::size_t got = 0;
    for (;;) {
      if (got == bytes.size()) bytes.resize(bytes.size() + 65536);  // the file grew
      const std::size_t wanted = bytes.size() - got;
      const ssize_t n = ::read(fd.get(), bytes.data() + got, wanted);
      if (n < 0) {
        if (errno == EINTR) continue;
        return LastError();
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
      if (got == size && static_cast<std::size_t>(n) < wanted) break;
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

std::string FirstMissingFolder(const std::string& path) {
  for (std::size_t end = path.find('/', 1); end != std::string::npos;
       end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    if (!IsFolder(folder)) return folder;
  }
  return path;
}

}  // namespace quillmere
