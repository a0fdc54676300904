/*
 * Turns paths of whatever length into a folder descriptor and a name that the *at calls accept.
 * Both functions that open folders end in PathAt: openFolderOf splits off the last part and hands
 * the rest to openFolder, which builds a PathAt and opens what it names. PathAt reports trouble
 * through error(), so that has to be looked at before folder() and name() are used.
 */
#include "core/batch/PathAt.h"

#include <fcntl.h>

#include <climits>

namespace quillmere {

// The header spells the value out as kCurrentFolder; the build stops here on a system where the
// two differ.
static_assert(AT_FDCWD == -100);

PathAt::PathAt(const std::string& path) {
  if (path.size() < PATH_MAX) {
    m_name = path;
    return;
  }
  std::size_t start = 0;
  if (path[0] == '/') {
    m_folder = FileDescriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    start = 1;
  }
  // Each stretch ends at a '/' short of the limit; no single name is longer
  // than NAME_MAX, so there always is one.
  while (path.size() - start >= PATH_MAX) {
    // The stretch ends at start + PATH_MAX - 2 at the latest, which leaves room for its closing
    // null.
    const std::size_t cut = path.rfind('/', start + PATH_MAX - 2);
    if (cut == std::string::npos || cut < start) {
      m_error = std::make_error_code(std::errc::filename_too_long);
      return;
    }
    const std::string stretch = path.substr(start, cut - start);
    // Doubled slashes can give an empty stretch, and openat refuses an empty name.
    if (!stretch.empty()) {
      FileDescriptor next(::openat(folder(), stretch.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (next.get() < 0) {
        m_error = lastError();
        return;
      }
      m_folder = std::move(next);
    }
    start = cut + 1;
  }
  m_name = path.substr(start);
  if (m_name.empty()) m_name = ".";
}

std::error_code openFolderOf(const std::string& path, FolderOfPath& result) {
  const std::size_t at = path.rfind('/');
  const std::string folder = at == std::string::npos ? "." : at == 0 ? "/" : path.substr(0, at);
  result.name = at == std::string::npos ? path : path.substr(at + 1);
  std::error_code error;
  result.folder = openFolder(folder, O_PATH, error);
  return error;
}

FileDescriptor openFolder(const std::string& path, int flags, std::error_code& error) {
  const PathAt at(path);
  if (at.error()) {
    error = at.error();
    return FileDescriptor();
  }
  FileDescriptor fd(::openat(at.folder(), at.name(), flags | O_DIRECTORY | O_CLOEXEC));
  error = fd.get() < 0 ? lastError() : std::error_code();
  return fd;
}

}  // namespace quillmere
