#pragma once

#include <string>
#include <system_error>

#include "core/batch/FileDescriptor.h"

namespace quillmere {

// A path as the *at system calls take it, however long: the system refuses
// a whole path of PATH_MAX bytes or more, so the folders of such a path are
// opened a stretch at a time and the rest is named relative to the last one.
// A shorter path is taken as it is, with no folder opened.
class PathAt {
 public:
  explicit PathAt(const std::string& path);

  int folder() const { return m_folder.get() >= 0 ? m_folder.get() : kCurrentFolder; }
  const char* name() const { return m_name.c_str(); }
  // A folder on the way could not be opened: nothing can be reached.
  const std::error_code& error() const { return m_error; }

 private:
  static constexpr int kCurrentFolder = -100;  // AT_FDCWD
  FileDescriptor m_folder;
  std::string m_name;
  std::error_code m_error;
};

// The folder that holds path's last part, opened (O_PATH) for the *at calls,
// and that last part. The folder stays the one opened if it is renamed.
struct FolderOfPath {
  FileDescriptor folder;
  std::string name;
};
std::error_code openFolderOf(const std::string& path, FolderOfPath& result);

// The folder itself, opened for reading its entries or for the *at calls.
FileDescriptor openFolder(const std::string& path, int flags, std::error_code& error);

}  // namespace quillmere
