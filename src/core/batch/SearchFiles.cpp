#include "core/batch/SearchFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "core/batch/ExcludeRules.h"
#include "core/batch/PathAt.h"
#include "core/batch/PathRules.h"
#include "core/text/Blank.h"

namespace quillmere {

namespace {

struct FolderEntry {
  std::string name;
  bool isFolder = false;  // a real folder; a link to one is neither file nor folder
  bool isLinkToFolder = false;
  dev_t device = 0;  // a folder's, when folders are to be passed over
  ino_t inode = 0;
};

using FolderId = std::pair<dev_t, ino_t>;

char foldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Iterative wildcard match with one backtrack point: the last '*' seen. Each
// retry moves the name position forward, so the cost stays at most
// length(name) * length(mask).
bool wildcardMatch(const std::string& name, const std::string& mask) {
  std::size_t n = 0, m = 0;
  std::size_t starMask = std::string::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == '?' || foldCase(mask[m]) == foldCase(name[n]))) {
      ++m;
      ++n;
    } else if (starMask != std::string::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

bool endsWithNoCase(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  const std::size_t start = text.size() - tail.size();
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (foldCase(text[start + i]) != foldCase(tail[i])) return false;
  }
  return true;
}

// The folder's entries in byte-wise name order; empty when it cannot be read,
// and then error tells why. A folder of many entries is read while the stop
// is watched, so a stop does not wait for the whole listing. identify: look
// up each subfolder's device and inode.
std::vector<FolderEntry> readFolder(const std::string& base, const std::function<bool()>& stop,
                                    bool identify, std::error_code& error) {
  std::vector<FolderEntry> entries;
  FileDescriptor fd = openFolder(base, O_RDONLY, error);
  if (error) return entries;
  DIR* const dir = ::fdopendir(fd.get());
  if (dir == nullptr) {
    error = lastError();
    return entries;
  }
  fd.release();
  const int at = ::dirfd(dir);
  for (;;) {
    errno = 0;
    const dirent* found = ::readdir(dir);
    if (found == nullptr) {
      if (errno != 0) error = lastError();
      break;
    }
    const std::string_view name = found->d_name;
    if (name == "." || name == "..") continue;
    if (stop && entries.size() % 256 == 255 && stop()) {
      ::closedir(dir);
      return {};
    }
    FolderEntry entry;
    entry.name = name;
    // The entry's type comes with the listing; only links cost a look-up.
    struct stat st;
    unsigned char type = found->d_type;
    if (type == DT_UNKNOWN) {
      type = DT_REG;
      if (::fstatat(at, found->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
      }
    }
    if (type == DT_LNK) {
      entry.isLinkToFolder = ::fstatat(at, found->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    } else if (type == DT_DIR) {
      entry.isFolder = true;
      if (identify && ::fstatat(at, found->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        entry.device = st.st_dev;
        entry.inode = st.st_ino;
      }
    }
    entries.push_back(std::move(entry));
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

// A folder whose subfolder phase is under way.
struct PendingFolder {
  std::string base;
  std::vector<FolderEntry> entries;
  std::size_t next = 0;
};

class Search {
 public:
  Search(const SearchOptions& options, std::vector<std::string>& results)
      : m_options(options), m_results(results), m_exclude(options.exclude) {
    for (const std::string& folder : options.passOver) {
      const PathAt at(folder);
      struct stat st;
      if (!at.error() && ::fstatat(at.folder(), at.name(), &st, 0) == 0) {
        m_passOver.emplace_back(st.st_dev, st.st_ino);
      }
    }
  }

  void walk(const std::string& folder) {
    if (isBlank(folder)) return;
    m_rootLength = folder.back() == '/' ? folder.size() : folder.size() + 1;
    enter(folder);
    while (!m_pending.empty() && !m_stopped) {
      PendingFolder& top = m_pending.back();
      if (top.next == top.entries.size()) {
        m_pending.pop_back();
        continue;
      }
      const FolderEntry& entry = top.entries[top.next++];
      if (stopped()) return;
      if (entry.isFolder) enter(top.base + entry.name);  // may invalidate `top`
    }
  }

 private:
  // Records the folder's matching files and queues it for its subfolders.
  void enter(const std::string& folder) {
    std::string base = folder;
    if (base.back() != '/') base += '/';

    std::error_code error;
    std::vector<FolderEntry> entries =
        readFolder(base, m_options.stopRequested, !m_passOver.empty(), error);
    // A folder that does not exist simply holds nothing; one that cannot be
    // read hides pages, which the caller may want to tell.
    if (error && m_options.onError && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory) {
      m_options.onError(folder, error.message());
    }
    if (stopped()) return;
    const std::string_view below =
        std::string_view(base).substr(std::min(m_rootLength, base.size()));
    std::erase_if(entries, [&](const FolderEntry& entry) {
      if (entry.isFolder && passedOver(entry)) return true;
      if (m_exclude.empty()) return false;
      std::string relative(below);
      relative += entry.name;
      return m_exclude.excludes(relative, entry.isFolder);
    });
    for (const FolderEntry& entry : entries) {
      if (entry.isFolder) continue;
      const bool page = m_options.extensions.empty()
                            ? matchesMask(entry.name, m_options.mask)
                            : hasExtension(entry.name, m_options.extensions);
      if (entry.isLinkToFolder || !page) {
        if (m_options.others != nullptr) m_options.others->push_back(base + entry.name);
        continue;
      }
      if (stopped()) return;
      m_results.push_back(base + entry.name);
    }
    if (m_options.recurse) m_pending.push_back({std::move(base), std::move(entries), 0});
  }

  bool passedOver(const FolderEntry& entry) const {
    return std::find(m_passOver.begin(), m_passOver.end(), FolderId(entry.device, entry.inode)) !=
           m_passOver.end();
  }

  // Once asked and answered true, the search is over for good.
  bool stopped() {
    if (!m_stopped && m_options.stopRequested) m_stopped = m_options.stopRequested();
    return m_stopped;
  }

  const SearchOptions& m_options;
  std::vector<std::string>& m_results;
  std::vector<PendingFolder> m_pending;
  bool m_stopped = false;
  ExcludeRules m_exclude;
  std::vector<FolderId> m_passOver;
  std::size_t m_rootLength = 0;  // of the folder searched, with its trailing slash
};

}  // namespace

bool hasExtension(const std::string& name, const std::vector<std::string>& extensions) {
  for (const std::string& extension : extensions) {
    if (name.size() >= extension.size() + 1 && name[name.size() - extension.size() - 1] == '.' &&
        endsWithNoCase(name, extension)) {
      return true;
    }
  }
  return false;
}

bool matchesMask(const std::string& name, const std::string& mask) {
  if (wildcardMatch(name, mask)) return true;
  // Masks such as "*.htm" also take the four-letter form of the extension.
  return endsWithNoCase(mask, ".htm") && wildcardMatch(name, mask + "l");
}

void searchFiles(const std::string& folder, const SearchOptions& options,
                 std::vector<std::string>& results) {
  Search(options, results).walk(folder);
}

}  // namespace quillmere
