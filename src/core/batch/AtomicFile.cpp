#include "core/batch/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

#include "core/batch/FileDescriptor.h"
#include "core/batch/FileError.h"
#include "core/batch/FileIdentity.h"
#include "core/batch/PathAt.h"
#include "core/batch/TestHold.h"
#include "core/batch/UnfinishedFiles.h"

namespace quillmere {

namespace {

using Fd = FileDescriptor;

// The folder every step is taken in, and the names in it.
struct Place {
  FileDescriptor opened;  // the folder, when opened here
  int fd = -1;            // the folder, opened here or by the caller
  std::string name;       // the file's name in it
  std::string folder;     // the folder's path, for the names UnfinishedFiles keeps
};

// folder: path's folder already open, or -1 to open it here.
std::error_code open(const std::string& path, Place& place, int folder = -1) {
  const std::size_t at = path.rfind('/');
  place.folder = at == std::string::npos ? "." : at == 0 ? "/" : path.substr(0, at);
  if (folder >= 0) {
    place.name = at == std::string::npos ? path : path.substr(at + 1);
    place.fd = folder;
    return {};
  }
  FolderOfPath opened;
  const std::error_code error = openFolderOf(path, opened);
  place.opened = std::move(opened.folder);
  place.fd = place.opened.get();
  place.name = std::move(opened.name);
  return error;
}

std::string tempName() {
  static std::atomic<unsigned long> counter{0};
  static const unsigned long pid = static_cast<unsigned long>(::getpid());
  thread_local std::mt19937_64 random{std::random_device{}() ^ pid};
  const unsigned long n = counter.fetch_add(1) ^ static_cast<unsigned long>(random());
  return AtomicFile::kTempPrefix + std::to_string(pid) + "-" + std::to_string(n) +
         AtomicFile::kTempSuffix;
}

std::string fullName(const Place& place, const std::string& name) {
  return place.folder + "/" + name;
}

// Gives a nameless file opened with O_TMPFILE a name. EEXIST when the name
// is taken; other failures mean no way to name it (no /proc, say). Linux 6.10
// and later let anyone name their own nameless file by its descriptor; older
// ones only a privileged caller, the rest going through /proc, which costs a
// walk of /proc/self/fd for each file. The descriptor is tried until /proc
// is found to be the only way.
std::error_code nameTempFile(int fd, int folder, const std::string& name) {
  static std::atomic<bool> onlyThroughProc{false};
  if (!onlyThroughProc.load(std::memory_order_relaxed)) {
    if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return {};
    if (errno == EEXIST) return lastError();
  }
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  if (::linkat(AT_FDCWD, self, folder, name.c_str(), AT_SYMLINK_FOLLOW) != 0) return lastError();
  onlyThroughProc.store(true, std::memory_order_relaxed);
  return {};
}

Fd openNameless(const Place& place, mode_t mode) {
  return Fd(::openat(place.fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
}

// The attributes WriteRules::like asks for. An owner that cannot be given
// leaves the file the writer's, and then without set-id bits, as cp -p does.
std::error_code takeLike(int fd, const WriteRules& rules) {
  if (rules.like == nullptr) return {};
  const struct stat& like = *rules.like;
  mode_t mode = like.st_mode & 07777;
  if (::fchown(fd, like.st_uid, like.st_gid) != 0) {
    mode &= 01777;
    if (::fchown(fd, static_cast<uid_t>(-1), like.st_gid) != 0) errno = 0;
  }
  if (::fchmod(fd, mode) != 0) return lastError();
  if (rules.keepTimes) {
    const struct timespec times[2] = {like.st_atim, like.st_mtim};
    if (::futimens(fd, times) != 0) return lastError();
  }
  return {};
}

enum class NewFile { Written, Exists, Failed };

// Creates the file with its content under its own name, as a copy would; a
// failed write takes the file away again.
NewFile writeDirectly(const Place& place, const FileFiller& fill, const WriteRules& rules,
                      std::error_code& error) {
  // Known by name while it is written, so a program ending early can take
  // the partial page away.
  const std::string full = fullName(place, place.name);
  const int folder = place.fd;
  Fd fd(UnfinishedFiles::createAt(folder, place.name, full, rules.newMode));
  if (fd.get() < 0) {
    if (errno == EEXIST) return NewFile::Exists;
    error = lastError();
    return NewFile::Failed;
  }
  error = fill(fd.get());
  if (!error) error = takeLike(fd.get(), rules);
  if (!error) error = fd.close();
  if (error) ::unlinkat(folder, place.name.c_str(), 0);
  UnfinishedFiles::forget(full);
  return error ? NewFile::Failed : NewFile::Written;
}

// Most outputs are new. The page is written into a nameless file of its folder
// and gets its name only once whole; linking never replaces a file that is
// already there. Where nameless files are not to be had, it is written
// directly. When the name is taken, nameless keeps the written file, so that
// a second try or the replacement need not write the page again.
NewFile writeNewFile(const Place& place, const FileFiller& fill, const WriteRules& rules,
                     Fd& nameless, std::error_code& error) {
  if (nameless.get() < 0) {
    Fd made = openNameless(place, rules.newMode);
    if (made.get() < 0) return writeDirectly(place, fill, rules, error);
    if ((error = fill(made.get()))) return NewFile::Failed;
    if ((error = takeLike(made.get(), rules))) return NewFile::Failed;
    nameless = std::move(made);
  }
  const int folder = place.fd;
  if (const std::error_code named = nameTempFile(nameless.get(), folder, place.name)) {
    if (named == std::errc::file_exists) return NewFile::Exists;
    nameless = Fd();
    return writeDirectly(place, fill, rules, error);
  }
  if ((error = nameless.close())) {
    ::unlinkat(folder, place.name.c_str(), 0);
    return NewFile::Failed;
  }
  return NewFile::Written;
}

// The owner, group and permission bits of the file being replaced, given to
// its successor before it takes the name. A file without any write bit gets
// its owner's, which is what replacing a read-only file amounts to.
std::error_code takeOver(int fd, const struct stat& old) {
  // Another owner's file can only be given back where that is permitted; the
  // group may still be kept, and when that is refused too the file stays the
  // writer's, as a new file would.
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    errno = 0;
  }
  mode_t mode = old.st_mode & 07777;
  if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) mode |= S_IWUSR;
  return ::fchmod(fd, mode) == 0 ? std::error_code() : lastError();
}

// The successor's owner and mode, and its bytes on disk.
std::error_code settle(int fd, const struct stat& old, const WriteRules& rules) {
  std::error_code error = rules.like != nullptr ? takeLike(fd, rules) : takeOver(fd, old);
  // The old file must not be replaced by one whose data is not on disk yet.
  if (!error && ::fsync(fd) != 0) error = lastError();
  return error;
}

std::error_code fillAndSettle(int fd, const FileFiller& fill, const struct stat& old,
                              const WriteRules& rules) {
  std::error_code error = fill(fd);
  return error ? error : settle(fd, old, rules);
}

// Whether the name still holds the file that was read, just before it is
// replaced: a page put there meanwhile (by a download or an editor) must
// not be lost under the cleaned copy of its predecessor.
std::error_code stillExpected(const Place& place, const WriteRules& rules) {
  if (rules.expected == nullptr) return {};
  struct stat now;
  if (::fstatat(place.fd, place.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
      !sameFileAsRead(*rules.expected, now)) {
    return FileError::ChangedMeanwhile;
  }
  return {};
}

// Renames our own temporary file over the target, or takes it away again.
std::error_code renameOver(Fd& fd, const Place& place, const std::string& temp,
                           const WriteRules& rules) {
  const int folder = place.fd;
  TestHold::at(TestHold::kBeforeRename, fullName(place, temp));
  std::error_code error = fd.close();
  if (!error) error = stillExpected(place, rules);
  if (!error && ::renameat(folder, temp.c_str(), folder, place.name.c_str()) != 0) {
    error = lastError();
  }
  if (error) ::unlinkat(folder, temp.c_str(), 0);
  UnfinishedFiles::forget(fullName(place, temp));
  return error;
}

// Writes the successor of the target into a file of its folder that nobody
// else can read meanwhile, and renames it over the target once on disk. Where
// nameless files are to be had, the temporary name exists only for the moment
// between naming and renaming, so an interrupted run leaves none behind.
// written, when open, is a nameless file of the folder that holds the bytes
// already.
std::error_code replace(const Place& place, const FileFiller& fill, const struct stat& old,
                        const WriteRules& rules, Fd written) {
  const int folder = place.fd;
  const bool filled = written.get() >= 0;
  Fd nameless = filled ? std::move(written) : openNameless(place, 0600);
  if (nameless.get() >= 0) {
    const std::error_code error = filled ? settle(nameless.get(), old, rules)
                                         : fillAndSettle(nameless.get(), fill, old, rules);
    if (error) return error;
    if (rules.beforeReplacing) {
      if (const std::error_code before = rules.beforeReplacing()) return before;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string temp = tempName();
      const std::error_code named = UnfinishedFiles::name(
          fullName(place, temp), [&] { return nameTempFile(nameless.get(), folder, temp); });
      if (!named) return renameOver(nameless, place, temp, rules);
      if (named != std::errc::file_exists) break;  // no way to name it (no /proc): below
    }
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = tempName();
    Fd fd(UnfinishedFiles::createAt(folder, temp, fullName(place, temp), 0600));
    if (fd.get() < 0) {
      if (errno == EEXIST) continue;
      return lastError();
    }
    std::error_code error = fillAndSettle(fd.get(), fill, old, rules);
    if (!error && rules.beforeReplacing) error = rules.beforeReplacing();
    if (error) {
      ::unlinkat(folder, temp.c_str(), 0);
      UnfinishedFiles::forget(fullName(place, temp));
      return error;
    }
    return renameOver(fd, place, temp, rules);
  }
  return FileError::NoTemporaryName;
}

}  // namespace

std::error_code AtomicFile::write(const std::string& path, std::string_view bytes,
                                  const WriteRules& rules) {
  return write(
      path, [bytes](int fd) { return writeAll(fd, bytes); }, rules);
}

std::error_code AtomicFile::write(const std::string& path, const FileFiller& fill,
                                  const WriteRules& rules) {
  return writeIn(-1, path, fill, rules);
}

std::error_code AtomicFile::write(int folder, const std::string& path, std::string_view bytes,
                                  const WriteRules& rules) {
  return writeIn(
      folder, path, [bytes](int fd) { return writeAll(fd, bytes); }, rules);
}

std::error_code AtomicFile::writeIn(int folder, const std::string& path, const FileFiller& fill,
                                    const WriteRules& rules) {
  Place place;
  if (const std::error_code error = open(path, place, folder)) return error;
  struct stat st;
  bool found = false;
  Fd nameless;  // the page in a nameless file of path's folder, once written
  // A file expected at the name is replaced, never made anew: it was read.
  if (rules.expected != nullptr) {
    found = ::fstatat(place.fd, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!found) return errno == ENOENT ? FileError::ChangedMeanwhile : lastError();
  }
  // The name may come and go meanwhile; a few rounds settle it.
  for (int round = 0; round < 3 && !found; ++round) {
    std::error_code error;
    switch (writeNewFile(place, fill, rules, nameless, error)) {
      case NewFile::Written:
        return {};
      case NewFile::Failed:
        return error;
      case NewFile::Exists:
        break;  // replaced the safe way below
    }
    found = ::fstatat(place.fd, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!found && errno != ENOENT) return lastError();
  }
  if (!found) return std::make_error_code(std::errc::no_such_file_or_directory);

  Place linked;
  Place* where = &place;
  if (S_ISLNK(st.st_mode)) {
    if (!rules.followLinks) return FileError::OutputIsLink;
    // Replace what the link points to, so the link stays a link.
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return lastError();
    if (const std::error_code error = open(resolved, linked)) return error;
    if (::fstatat(linked.fd, linked.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      return lastError();
    }
    where = &linked;
  }
  if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(st.st_mode)) return FileError::NotRegularFile;
  if (!rules.replaceReadOnly && ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                                 ::faccessat(where->fd, where->name.c_str(), W_OK, 0) != 0)) {
    return FileError::ReadOnly;
  }
  // The nameless file is of path's folder; a link's target may be elsewhere.
  return replace(*where, fill, st, rules, where == &place ? std::move(nameless) : Fd());
}

namespace {

// Makes an entry under a temporary name of path's folder with
// make(folder, temp), then renames it over path.
std::error_code makeAndRename(const std::string& path,
                              const std::function<int(int folder, const char* temp)>& make) {
  Place place;
  if (const std::error_code error = open(path, place)) return error;
  const int folder = place.fd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = tempName();
    const std::error_code made =
        UnfinishedFiles::name(fullName(place, temp), [&]() -> std::error_code {
          return make(folder, temp.c_str()) == 0 ? std::error_code() : lastError();
        });
    if (made == std::errc::file_exists) continue;
    if (made) return made;
    std::error_code error;
    if (::renameat(folder, temp.c_str(), folder, place.name.c_str()) != 0) {
      error = lastError();
      ::unlinkat(folder, temp.c_str(), 0);
    }
    UnfinishedFiles::forget(fullName(place, temp));
    return error;
  }
  return FileError::NoTemporaryName;
}

}  // namespace

std::error_code AtomicFile::writeLink(const std::string& path, const std::string& target) {
  return makeAndRename(path, [&](int folder, const char* temp) {
    return ::symlinkat(target.c_str(), folder, temp);
  });
}

std::error_code AtomicFile::writeHardLink(const std::string& path, const std::string& existing) {
  return makeAndRename(path, [&](int folder, const char* temp) {
    return ::linkat(AT_FDCWD, existing.c_str(), folder, temp, 0);
  });
}

}  // namespace quillmere
