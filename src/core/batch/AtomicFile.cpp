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
#include <random>

#include "core/batch/FileDescriptor.h"
#include "core/batch/FileError.h"
#include "core/batch/TestHold.h"
#include "core/batch/UnfinishedFiles.h"

namespace quillmere {

namespace {

using Fd = FileDescriptor;

std::string FolderOf(const std::string& path) {
  const std::size_t at = path.rfind('/');
  if (at == std::string::npos) return ".";
  return at == 0 ? "/" : path.substr(0, at);
}

std::string TempNameIn(const std::string& folder) {
  static std::atomic<unsigned long> counter{0};
  static const unsigned long pid = static_cast<unsigned long>(::getpid());
  thread_local std::mt19937_64 random{std::random_device{}() ^ pid};
  const unsigned long n = counter.fetch_add(1) ^ static_cast<unsigned long>(random());
  return folder + "/" + AtomicFile::kTempPrefix + std::to_string(pid) + "-" + std::to_string(n) +
         AtomicFile::kTempSuffix;
}

// Gives a nameless file opened with O_TMPFILE a name. EEXIST when the name
// is taken; other failures mean no way to name it (no /proc, say). Linux 6.10
// and later let anyone name their own nameless file by its descriptor; older
// ones only a privileged caller, the rest going through /proc, which costs a
// walk of /proc/self/fd for each file. The descriptor is tried until /proc
// is found to be the only way.
std::error_code NameTempFile(int fd, const std::string& name) {
  static std::atomic<bool> onlyThroughProc{false};
  if (!onlyThroughProc.load(std::memory_order_relaxed)) {
    if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return {};
    if (errno == EEXIST) return LastError();
  }
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  if (::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) return LastError();
  onlyThroughProc.store(true, std::memory_order_relaxed);
  return {};
}

// The attributes WriteRules::like asks for. An owner that cannot be given
// leaves the file the writer's, and then without set-id bits, as cp -p does.
std::error_code TakeLike(int fd, const WriteRules& rules) {
  if (rules.like == nullptr) return {};
  const struct stat& like = *rules.like;
  mode_t mode = like.st_mode & 07777;
  if (::fchown(fd, like.st_uid, like.st_gid) != 0) {
    mode &= 01777;
    if (::fchown(fd, static_cast<uid_t>(-1), like.st_gid) != 0) errno = 0;
  }
  if (::fchmod(fd, mode) != 0) return LastError();
  if (rules.keepTimes) {
    const struct timespec times[2] = {like.st_atim, like.st_mtim};
    if (::futimens(fd, times) != 0) return LastError();
  }
  return {};
}

enum class NewFile { Written, Exists, Failed };

// Creates path with bytes under its own name, as a copy would; a failed write
// takes the file away again.
NewFile WriteDirectly(const std::string& path, const FileFiller& fill, const WriteRules& rules,
                      std::error_code& error) {
  // Known by name while it is written, so a program ending early can take
  // the partial page away.
  Fd fd(UnfinishedFiles::Create(path));
  if (fd.get() < 0) {
    if (errno == EEXIST) return NewFile::Exists;
    error = LastError();
    return NewFile::Failed;
  }
  error = fill(fd.get());
  if (!error) error = TakeLike(fd.get(), rules);
  if (!error) error = fd.close();
  if (error) ::unlink(path.c_str());
  UnfinishedFiles::Forget(path);
  return error ? NewFile::Failed : NewFile::Written;
}

// Most outputs are new. The page is written into a nameless file of its folder
// and gets its name only once whole; linking never replaces a file that is
// already there. Where nameless files are not to be had, it is written
// directly. When the name is taken, nameless keeps the written file, so that
// a second try or the replacement need not write the page again.
NewFile WriteNewFile(const std::string& path, const FileFiller& fill, const WriteRules& rules,
                     Fd& nameless, std::error_code& error) {
  if (nameless.get() < 0) {
    Fd made(::open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (made.get() < 0) return WriteDirectly(path, fill, rules, error);
    if ((error = fill(made.get()))) return NewFile::Failed;
    if ((error = TakeLike(made.get(), rules))) return NewFile::Failed;
    nameless = std::move(made);
  }
  if (const std::error_code named = NameTempFile(nameless.get(), path)) {
    if (named == std::errc::file_exists) return NewFile::Exists;
    nameless = Fd();
    return WriteDirectly(path, fill, rules, error);
  }
  if ((error = nameless.close())) {
    ::unlink(path.c_str());
    return NewFile::Failed;
  }
  return NewFile::Written;
}

// The owner, group and permission bits of the file being replaced, given to
// its successor before it takes the name. A file without any write bit gets
// its owner's, which is what replacing a read-only file amounts to.
std::error_code TakeOver(int fd, const struct stat& old) {
  // Another owner's file can only be given back where that is permitted; the
  // group may still be kept, and when that is refused too the file stays the
  // writer's, as a new file would.
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    errno = 0;
  }
  mode_t mode = old.st_mode & 07777;
  if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) mode |= S_IWUSR;
  return ::fchmod(fd, mode) == 0 ? std::error_code() : LastError();
}

// The successor's owner and mode, and its bytes on disk.
std::error_code Settle(int fd, const struct stat& old, const WriteRules& rules) {
  std::error_code error = rules.like != nullptr ? TakeLike(fd, rules) : TakeOver(fd, old);
  // The old file must not be replaced by one whose data is not on disk yet.
  if (!error && ::fsync(fd) != 0) error = LastError();
  return error;
}

std::error_code Fill(int fd, const FileFiller& fill, const struct stat& old,
                     const WriteRules& rules) {
  std::error_code error = fill(fd);
  return error ? error : Settle(fd, old, rules);
}

// Renames our own temporary file over target, or takes it away again.
std::error_code RenameOver(Fd& fd, const std::string& temp, const std::string& target) {
  TestHold::at(TestHold::kBeforeRename, temp);
  std::error_code error = fd.close();
  if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = LastError();
  if (error) ::unlink(temp.c_str());
  UnfinishedFiles::Forget(temp);
  return error;
}

// Writes the successor of target into a file of its folder that nobody else
// can read meanwhile, and renames it over target once on disk. Where nameless
// files are to be had, the temporary name exists only for the moment between
// naming and renaming, so an interrupted run leaves none behind. written, when
// open, is a nameless file of target's folder that holds the bytes already.
std::error_code Replace(const std::string& target, const FileFiller& fill, const struct stat& old,
                        const WriteRules& rules, Fd written) {
  const std::string folder = FolderOf(target);
  const bool filled = written.get() >= 0;
  Fd nameless = filled ? std::move(written)
                       : Fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (nameless.get() >= 0) {
    const std::error_code error =
        filled ? Settle(nameless.get(), old, rules) : Fill(nameless.get(), fill, old, rules);
    if (error) return error;
    if (rules.beforeReplacing) {
      if (const std::error_code before = rules.beforeReplacing()) return before;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string temp = TempNameIn(folder);
      const std::error_code named =
          UnfinishedFiles::Name(temp, [&] { return NameTempFile(nameless.get(), temp); });
      if (!named) return RenameOver(nameless, temp, target);
      if (named != std::errc::file_exists) break;  // no way to name it (no /proc): below
    }
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = TempNameIn(folder);
    Fd fd(UnfinishedFiles::Create(temp, 0600));
    if (fd.get() < 0) {
      if (errno == EEXIST) continue;
      return LastError();
    }
    std::error_code error = Fill(fd.get(), fill, old, rules);
    if (!error && rules.beforeReplacing) error = rules.beforeReplacing();
    if (error) {
      ::unlink(temp.c_str());
      UnfinishedFiles::Forget(temp);
      return error;
    }
    return RenameOver(fd, temp, target);
  }
  return FileError::NoTemporaryName;
}

}  // namespace

std::error_code AtomicFile::write(const std::string& path, std::string_view bytes,
                                  const WriteRules& rules) {
  return write(
      path, [bytes](int fd) { return WriteAll(fd, bytes); }, rules);
}

std::error_code AtomicFile::write(const std::string& path, const FileFiller& fill,
                                  const WriteRules& rules) {
  struct stat st;
  bool found = false;
  Fd nameless;  // the page in a nameless file of path's folder, once written
  // The name may come and go meanwhile; a few rounds settle it.
  for (int round = 0; round < 3 && !found; ++round) {
    std::error_code error;
    switch (WriteNewFile(path, fill, rules, nameless, error)) {
      case NewFile::Written:
        return {};
      case NewFile::Failed:
        return error;
      case NewFile::Exists:
        break;  // replaced the safe way below
    }
    found = ::lstat(path.c_str(), &st) == 0;
    if (!found && errno != ENOENT) return LastError();
  }
  if (!found) return std::make_error_code(std::errc::no_such_file_or_directory);

  std::string target = path;
  if (S_ISLNK(st.st_mode)) {
    if (!rules.followLinks) return FileError::OutputIsLink;
    // Replace what the link points to, so the link stays a link.
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return LastError();
    target = resolved;
    if (::stat(target.c_str(), &st) != 0) return LastError();
  }
  if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(st.st_mode)) return FileError::NotRegularFile;
  if (!rules.replaceReadOnly &&
      ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0)) {
    return FileError::ReadOnly;
  }
  // The nameless file is of path's folder; a link's target may be elsewhere.
  return Replace(target, fill, st, rules, target == path ? std::move(nameless) : Fd());
}

namespace {

// Makes an entry under a temporary name of path's folder with make(temp),
// then renames it over path.
std::error_code MakeAndRename(const std::string& path,
                              const std::function<int(const char* temp)>& make) {
  const std::string folder = FolderOf(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = TempNameIn(folder);
    const std::error_code made = UnfinishedFiles::Name(temp, [&]() -> std::error_code {
      return make(temp.c_str()) == 0 ? std::error_code() : LastError();
    });
    if (made == std::errc::file_exists) continue;
    if (made) return made;
    std::error_code error;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
      error = LastError();
      ::unlink(temp.c_str());
    }
    UnfinishedFiles::Forget(temp);
    return error;
  }
  return FileError::NoTemporaryName;
}

}  // namespace

std::error_code AtomicFile::writeLink(const std::string& path, const std::string& target) {
  return MakeAndRename(path, [&](const char* temp) { return ::symlink(target.c_str(), temp); });
}

std::error_code AtomicFile::writeHardLink(const std::string& path, const std::string& existing) {
  return MakeAndRename(path, [&](const char* temp) { return ::link(existing.c_str(), temp); });
}

}  // namespace quillmere
