#include "core/batch/PageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>

#include "core/batch/FileDescriptor.h"
#include "core/batch/FileError.h"
#include "core/batch/PathAt.h"

namespace quillmere {

namespace {

using Fd = FileDescriptor;

// The kernel copies file data on some processors (AMD's rep movsb) two to
// three times slower when the destination lies 1 to 31 bytes past the source
// modulo 4 KiB (bench/copy_placement). Cached file data starts on 4 KiB
// boundaries, so where the page buffer starts decides the speed of its read
// (1 to 31 bytes past a boundary is slow) and of its write (1 to 31 before).
bool copiesAtFullSpeed(const char* data) {
  const auto at = reinterpret_cast<std::uintptr_t>(data) % 4096;
  return at == 0 || (at >= 32 && at <= 4096 - 32);
}

// Fresh room for a page, where the kernel copies at full speed if the
// allocator can be brought to place it there. glibc gives a large block a
// mapping of its own and hands it out 16 bytes in; once such a block is
// freed, glibc serves requests of its size from the heap instead, and a block
// held there moves the next one along.
void reserveRoom(std::string& bytes, std::size_t room) {
  // Swapped out, the old room is freed at once and its bytes are not copied.
  std::string().swap(bytes);
  bytes.reserve(room);
  if (copiesAtFullSpeed(bytes.data())) return;
  try {
    std::string().swap(bytes);
    bytes.reserve(room);
    if (copiesAtFullSpeed(bytes.data())) return;
    std::string next;
    next.reserve(room + 64);
    if (copiesAtFullSpeed(next.data())) bytes.swap(next);
  } catch (const std::bad_alloc&) {
    if (bytes.capacity() < room) throw;  // the page cannot be read at all
  }
}

}  // namespace

std::size_t pageRoom(std::size_t size) {
  // A page that needs more room still stays below three times its size.
  return size + std::min<std::size_t>(size / 16, std::size_t{4} << 20) + 256;
}

bool isFolder(const std::string& path) {
  std::string p = path;
  if (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty()) return false;
  const PathAt at(p);
  struct stat st;
  return !at.error() && ::fstatat(at.folder(), at.name(), &st, 0) == 0 && S_ISDIR(st.st_mode);
}

std::error_code readPageFile(const std::string& path, std::string& bytes, struct stat* read) {
  const PathAt at(path);
  if (at.error()) return at.error();
  // O_NONBLOCK keeps a FIFO from blocking the open; it is refused just after.
  Fd fd(::openat(at.folder(), at.name(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return lastError();
  struct stat own;
  struct stat& st = read != nullptr ? *read : own;
  if (::fstat(fd.get(), &st) != 0) return lastError();
  if (!S_ISREG(st.st_mode)) return FileError::NotRegularFile;
  try {
    const auto size = static_cast<std::size_t>(st.st_size);
    const std::size_t room = pageRoom(size);
    if (bytes.capacity() < room) reserveRoom(bytes, room);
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
        return lastError();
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

std::error_code makeFolders(const std::string& path, const FolderMode& modeOf,
                            const std::function<void(const std::string&)>& made) {
  if (isFolder(path)) return {};
  // Folder by folder from the top, each made in the one above it, so that
  // no path the system is handed grows with the depth.
  const bool absolute = !path.empty() && path[0] == '/';
  Fd folder(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return lastError();
  std::size_t start = absolute ? 1 : 0;
  while (start < path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string name = path.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".") continue;
    const std::string sofar = path.substr(0, end);
    const std::optional<mode_t> mode = modeOf ? modeOf(sofar) : std::nullopt;
    // A folder whose mode refuses its owner is made open to them, so that
    // what goes in it can be written; its own mode is the caller's to set
    // once it is filled.
    if (::mkdirat(folder.get(), name.c_str(), mode ? (*mode | S_IRWXU) : 0777) == 0) {
      if (made) made(sofar);
    } else if (errno != EEXIST) {
      return lastError();
    }
    Fd next(::openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (next.get() < 0) return lastError();
    folder = std::move(next);
  }
  return {};
}

std::string firstMissingFolder(const std::string& path) {
  for (std::size_t end = path.find('/', 1); end != std::string::npos;
       end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    if (!isFolder(folder)) return folder;
  }
  return path;
}

}  // namespace quillmere
