/*
 * Looks a path up afresh and compares it with an earlier stat; a path that cannot be looked up
 * counts as changed.
 */
#include "core/batch/FileIdentity.h"

#include <fcntl.h>

#include "core/batch/PathAt.h"

namespace quillmere {

bool stillTheFileRead(const std::string& path, const struct stat& read) {
  const PathAt at(path);
  struct stat now;
  return !at.error() && ::fstatat(at.folder(), at.name(), &now, 0) == 0 &&
         sameFileAsRead(read, now);
}

}  // namespace quillmere
