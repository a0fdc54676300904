#include "core/PageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <system_error>

#include "core/UnfinishedFiles.h"

namespace quillmere {

namespace {

std::string Reason(int error) {
  return std::generic_category().message(error);
}

// Closes the descriptor on every way out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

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
  return folder + "/" + kTempPrefix + std::to_string(pid) + "-" + std::to_string(n) + kTempSuffix;
}

bool WriteAll(int fd, const char* data, std::size_t size, int& error) {
  while (size > 0) {
    const std::size_t chunk = std::min<std::size_t>(size, 1u << 30);
    const ssize_t n = ::write(fd, data, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

enum class NewFile { Written, Exists, Failed };

// Creates path with bytes under its own name, as a copy would; a failed write
// takes the file away again. Exists: the name is taken (by a file, a link or a
// folder) and nothing was written.
NewFile WriteDirectly(const std::string& path, const std::string& bytes, std::string& why) {
  Fd fd(UnfinishedFiles::Create(path));
  if (fd.get() < 0) {
    if (errno == EEXIST) return NewFile::Exists;
    why = Reason(errno);
    return NewFile::Failed;
  }
  int error = 0;
  bool ok = WriteAll(fd.get(), bytes.data(), bytes.size(), error);
  if (ok && ::close(fd.release()) != 0) {
    error = errno;
    ok = false;
  }
  if (!ok) ::unlink(path.c_str());
  UnfinishedFiles::Forget(path);
  if (ok) return NewFile::Written;
  why = Reason(error);
  return NewFile::Failed;
}

// Most outputs are new. The page is written into a nameless file of its folder
// and gets its name only once whole, so no reader, and no kill of the run,
// ever leaves part of a page under its name; linking never replaces a file
// that is already there. Where nameless files are not to be had, the page is
// written directly.
NewFile WriteNewFile(const std::string& path, const std::string& bytes, std::string& why) {
  Fd fd(::open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (fd.get() < 0) return WriteDirectly(path, bytes, why);
  int error = 0;
  if (!WriteAll(fd.get(), bytes.data(), bytes.size(), error)) {
    why = Reason(error);
    return NewFile::Failed;
  }
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd.get());
  if (::linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
    if (errno == EEXIST) return NewFile::Exists;
    if (::linkat(fd.get(), "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) != 0) {
      if (errno == EEXIST) return NewFile::Exists;
      return WriteDirectly(path, bytes, why);  // no way to name it (no /proc)
    }
  }
  if (::close(fd.release()) != 0) {
    why = Reason(errno);
    ::unlink(path.c_str());
    return NewFile::Failed;
  }
  return NewFile::Written;
}

}  // namespace

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path) {
  std::string p = path;
  if (p.size() > 1 && p.back() == '/') p.pop_back();
  struct stat st;
  return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ReadPageFile(const std::string& path, std::string& bytes, FileIdentity& identity) {
  // O_NONBLOCK keeps a FIFO from blocking the open; it is refused just after.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return Reason(errno);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return Reason(errno);
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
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
        return Reason(errno);
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
  } catch (const std::bad_alloc&) {
    bytes.clear();
    bytes.shrink_to_fit();
    return "not enough memory to read the page";
  }
  return {};
}

bool IsSameFile(const std::string& path, const FileIdentity& identity) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 &&
         FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                      static_cast<std::uint64_t>(st.st_ino)} == identity;
}

std::string WritePageFile(const std::string& path, const std::string& bytes) {
  std::string why;
  switch (WriteNewFile(path, bytes, why)) {
    case NewFile::Written:
      return {};
    case NewFile::Failed:
      return why;
    case NewFile::Exists:
      break;  // replaced the safe way below
  }

  std::string target = path;
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      // Replace what the link points to, so the link stays a link.
      char resolved[PATH_MAX];
      if (::realpath(path.c_str(), resolved) == nullptr) return Reason(errno);
      target = resolved;
      if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "is a folder";
    } else if (S_ISDIR(st.st_mode)) {
      return "is a folder";
    }
  } else if (errno != ENOENT) {
    return Reason(errno);
  }  // gone again meanwhile: the safe way still holds

  const std::string folder = FolderOf(target);
  std::string temp;
  int fdNumber = -1;
  for (int attempt = 0; attempt < 100 && fdNumber < 0; ++attempt) {
    temp = TempNameIn(folder);
    fdNumber = UnfinishedFiles::Create(temp);
    if (fdNumber < 0 && errno != EEXIST) return Reason(errno);
  }
  if (fdNumber < 0) return "no free temporary file name";
  Fd fd(fdNumber);
  int error = 0;
  bool ok = WriteAll(fd.get(), bytes.data(), bytes.size(), error);
  // The old page must not be replaced by a file whose data is not on disk yet.
  if (ok && ::fsync(fd.get()) != 0) {
    error = errno;
    ok = false;
  }
  if (ok && ::close(fd.release()) != 0) {
    error = errno;
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    error = errno;
    ok = false;
  }
  if (!ok) ::unlink(temp.c_str());
  UnfinishedFiles::Forget(temp);
  if (!ok) return Reason(error);
  return {};
}

std::string ForceDirectories(const std::string& path, bool& created) {
  std::error_code ec;
  created = std::filesystem::create_directories(path, ec);
  if (ec) {
    created = false;
    return ec.message();
  }
  if (!created && !IsFolder(path)) return "not a folder";
  return {};
}

}  // namespace quillmere
