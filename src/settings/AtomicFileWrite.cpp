/*
 * Replaces a file by writing a temporary file beside it and renaming that over the target. A link
 * is resolved and the old file checked first; then the bytes, the old permissions, fsync, close
 * and rename follow in that order. The first step to fail leaves its errno in error, the later
 * steps are skipped, and the temporary file is unlinked before the reason is returned.
 */
#include "settings/AtomicFileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace quillmere {
namespace {

namespace fs = std::filesystem;

std::string Reason(int error) {
  return std::strerror(error);
}

// Writes all bytes, retrying short writes and interrupted calls.
bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A fresh name beside the target; O_EXCL below refuses one that exists.
std::string TempNameFor(const fs::path& target) {
  // The process id keeps processes apart and the counter keeps calls within one apart: for
  // /a/b.ini, process 41 first tries /a/.b.ini.tmp41-1. Staying in the target's folder matters, as
  // rename cannot cross file systems.
  static std::atomic<unsigned> counter{0};
  const fs::path dir = target.parent_path();
  const std::string name = "." + target.filename().string() + ".tmp" + std::to_string(::getpid()) +
                           "-" + std::to_string(++counter);
  return (dir / name).string();
}

}  // namespace

std::string WriteFileAtomically(const std::string& fileName, std::string_view content) {
  std::error_code ec;
  fs::path target(fileName);
  // Rewriting through a link keeps the link and changes the file it names.
  if (fs::is_symlink(target, ec)) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (!S_ISREG(old.st_mode)) return "not a regular file";
    if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0)
      return "the file is read-only";
  }

  std::string tempName;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tempName = TempNameFor(target);
    fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return Reason(errno);
  }
  if (fd < 0) return "no temporary file could be made";

  bool ok = WriteAll(fd, content);
  // errno is copied at once, because the close and unlink below may overwrite it.
  int error = ok ? 0 : errno;
  // The umask may have narrowed the 0666 given to open, so the old mode is put back before the
  // rename makes the file visible.
  if (ok && exists && ::fchmod(fd, old.st_mode & 07777) != 0) {
    ok = false;
    error = errno;
  }
  // The content must reach the disk before the rename, or a crash could leave the new name on
  // incomplete data.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(tempName.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(tempName.c_str());
    return Reason(error);
  }
  return {};
}

}  // namespace quillmere
