#include "core/batch/OutputFolders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "core/batch/PageFile.h"
#include "core/batch/PathAt.h"
#include "core/batch/PathRules.h"

namespace quillmere {

namespace {

// The umask, read where the system tells it, so that no other thread ever
// creates a file while it is set to something else to be read.
mode_t currentUmask() {
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status) != nullptr) {
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    }
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask);
  }
  const mode_t mask = ::umask(022);  // no /proc: the only other way is to set it
  ::umask(mask);
  return mask;
}

bool statOf(const std::string& path, struct stat& st) {
  const PathAt at(path);
  return !at.error() && ::fstatat(at.folder(), at.name(), &st, 0) == 0;
}

}  // namespace

OutputFolders::OutputFolders(std::string destination, bool preserve)
    : m_destination(excludeTrailingSlash(destination)),
      m_preserve(preserve),
      m_umask(currentUmask()) {}

std::optional<std::string> OutputFolders::sourceOf(const std::string& made,
                                                   const std::string& folder,
                                                   const std::string& sourceFolder) const {
  // Below the destination, an output folder's path ends as its page's source
  // folder does, whatever the layout; a made folder above the page's folder
  // stands for the source folder as many levels up.
  if (made.size() <= m_destination.size() ||
      made.compare(0, m_destination.size(), m_destination) != 0 ||
      made[m_destination.size()] != '/') {
    return std::nullopt;
  }
  const std::string below = folder.substr(m_destination.size());  // "/a/b"
  if (sourceFolder.size() < below.size() ||
      sourceFolder.compare(sourceFolder.size() - below.size(), below.size(), below) != 0) {
    return std::nullopt;
  }
  const std::size_t deeper = folder.size() - made.size();  // the part of folder below made
  return sourceFolder.substr(0, sourceFolder.size() - deeper);
}

std::error_code OutputFolders::make(const std::string& folder, const std::string& sourceFolder) {
  const std::string bare = excludeTrailingSlash(folder);
  const std::string source = excludeTrailingSlash(sourceFolder);
  std::map<std::string, struct stat> seen;
  const FolderMode modeOf = [&](const std::string& made) -> std::optional<mode_t> {
    const std::optional<std::string> from = sourceOf(made, bare, source);
    struct stat st;
    if (!from || !statOf(*from, st)) return std::nullopt;
    seen[made] = st;
    return static_cast<mode_t>(st.st_mode & (m_preserve ? 07777 : 0777));
  };
  const std::error_code error = makeFolders(bare, modeOf, [&](const std::string& made) {
    const auto found = seen.find(made);
    if (found == seen.end()) return;
    const mode_t wanted = found->second.st_mode & (m_preserve ? 07777 : 0777) & ~m_umask;
    // Made open to its owner for the writing; the rest is set at the end.
    if (m_preserve || (wanted & S_IRWXU) != S_IRWXU) m_settle.insert(*found);
  });
  return error;
}

void OutputFolders::finish() {
  // Deepest first: a folder that loses its owner's write bit is settled
  // after everything below it.
  for (auto it = m_settle.rbegin(); it != m_settle.rend(); ++it) {
    const std::string& folder = it->first;
    const struct stat& source = it->second;
    const PathAt at(folder);
    if (at.error()) continue;
    mode_t mode = source.st_mode & 0777 & ~m_umask;
    if (m_preserve) {
      mode = source.st_mode & 07777;
      if (::fchownat(at.folder(), at.name(), source.st_uid, source.st_gid, 0) != 0) {
        mode &= 01777;  // no set-id bits on a folder that is not the owner's, as cp -p
        if (::fchownat(at.folder(), at.name(), static_cast<uid_t>(-1), source.st_gid, 0) != 0) {
          errno = 0;  // the group too is refused: the folder stays the writer's
        }
      }
    }
    // Like cp, a folder whose attributes cannot be set is still a copy.
    if (::fchmodat(at.folder(), at.name(), mode, 0) != 0) errno = 0;
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    if (m_preserve && ::utimensat(at.folder(), at.name(), times, 0) != 0) errno = 0;
  }
  m_settle.clear();
}

}  // namespace quillmere
