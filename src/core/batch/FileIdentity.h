#pragma once

#include <sys/stat.h>

#include <string>

namespace quillmere {

// Whether now is still the file that was read: the same file (device and
// inode) with the same size and modification time. A page replaced under its
// name, or written to, while it was cleaned is not.
inline bool sameFileAsRead(const struct stat& read, const struct stat& now) {
  return read.st_dev == now.st_dev && read.st_ino == now.st_ino && read.st_size == now.st_size &&
         read.st_mtim.tv_sec == now.st_mtim.tv_sec && read.st_mtim.tv_nsec == now.st_mtim.tv_nsec;
}

// The same for the file path names now, after links.
bool stillTheFileRead(const std::string& path, const struct stat& read);

}  // namespace quillmere
