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

char FoldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Iterative wildcard match with one backtrack point: the last '*' seen. Each
// retry moves the name position forward, so the cost stays at most
// length(name) * length(mask).
bool WildcardMatch(const std::string& name, const std::string& mask) {
  std::size_t n = 0, m = 0;
  std::size_t starMask = std::string::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == '?' || FoldCase(mask[m]) == FoldCase(name[n]))) {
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

bool EndsWithNoCase(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  const std::size_t start = text.size() - tail.size();
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (FoldCase(text[start + i]) != FoldCase(tail[i])) return false;
  }
  return true;
}

// The folder's entries in byte-wise name order; empty when it cannot be read,
// and then error tells why. A folder of many entries is read while the stop
// is watched, so a stop does not wait for the whole listing. identify: look
// up each subfolder's device and inode.
std::vector<FolderEntry> ReadFolder(const std::string& base, const std::function<bool()>& stop,
                                    bool identify, std::error_code& error) {
  std::vector<FolderEntry> entries;
  FileDescriptor fd = OpenFolder(base, O_RDONLY, error);
  if (error) return entries;
  DIR* const dir = ::fdopendir(fd.get());
  if (dir == nullptr) {
    error = LastError();
    return entries;
  }
  fd.release();
  const int at = ::dirfd(dir);
  for (;;) {
    errno = 0;
    const dirent* found = ::readdir(dir);
    if (found == nullptr) {
      if (errno != 0) error = LastError();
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
      : options_(options), results_(results), exclude_(options.exclude) {
    for (const std::string& folder : options.passOver) {
      const PathAt at(folder);
      struct stat st;
      if (!at.error() && ::fstatat(at.folder(), at.name(), &st, 0) == 0) {
        passOver_.emplace_back(st.st_dev, st.st_ino);
      }
    }
  }

  void Walk(const std::string& folder) {
    if (IsBlank(folder)) return;
    rootLength_ = folder.back() == '/' ? folder.size() : folder.size() + 1;
    Enter(folder);
    while (!pending_.empty() && !stopped_) {
      PendingFolder& top = pending_.back();
      if (top.next == top.entries.size()) {
        pending_.pop_back();
        continue;
      }
      const FolderEntry& entry = top.entries[top.next++];
      if (Stopped()) return;
      if (entry.isFolder) Enter(top.base + entry.name);  // may invalidate `top`
    }
  }

 private:
  // Records the folder's matching files and queues it for its subfolders.
  void Enter(const std::string& folder) {
    std::string base = folder;
    if (base.back() != '/') base += '/';

    std::error_code error;
    std::vector<FolderEntry> entries =
        ReadFolder(base, options_.stopRequested, !passOver_.empty(), error);
    // A folder that does not exist simply holds nothing; one that cannot be
    // read hides pages, which the caller may want to tell.
    if (error && options_.onError && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory) {
      options_.onError(folder, error.message());
    }
    if (Stopped()) return;
    const std::string_view below =
        std::string_view(base).substr(std::min(rootLength_, base.size()));
    std::erase_if(entries, [&](const FolderEntry& entry) {
      if (entry.isFolder && PassedOver(entry)) return true;
      if (exclude_.empty()) return false;
      std::string relative(below);
      relative += entry.name;
      return exclude_.excludes(relative, entry.isFolder);
    });
    for (const FolderEntry& entry : entries) {
      if (entry.isFolder) continue;
      const bool page = options_.extensions.empty() ? MatchesMask(entry.name, options_.mask)
                                                    : HasExtension(entry.name, options_.extensions);
      if (entry.isLinkToFolder || !page) {
        if (options_.others != nullptr) options_.others->push_back(base + entry.name);
        continue;
      }
      if (Stopped()) return;
      results_.push_back(base + entry.name);
    }
    if (options_.recurse) pending_.push_back({std::move(base), std::move(entries), 0});
  }

  bool PassedOver(const FolderEntry& entry) const {
    return std::find(passOver_.begin(), passOver_.end(), FolderId(entry.device, entry.inode)) !=
           passOver_.end();
  }

  // Once asked and answered true, the search is over for good.
  bool Stopped() {
    if (!stopped_ && options_.stopRequested) stopped_ = options_.stopRequested();
    return stopped_;
  }

  const SearchOptions& options_;
  std::vector<std::string>& results_;
  std::vector<PendingFolder> pending_;
  bool stopped_ = false;
  ExcludeRules exclude_;
  std::vector<FolderId> passOver_;
  std::size_t rootLength_ = 0;  // of the folder searched, with its trailing slash
};

}  // namespace

bool HasExtension(const std::string& name, const std::vector<std::string>& extensions) {
  for (const std::string& extension : extensions) {
    if (name.size() >= extension.size() + 1 && name[name.size() - extension.size() - 1] == '.' &&
        EndsWithNoCase(name, extension)) {
      return true;
    }
  }
  return false;
}

bool MatchesMask(const std::string& name, const std::string& mask) {
  if (WildcardMatch(name, mask)) return true;
  // Masks such as "*.htm" also take the four-letter form of the extension.
  return EndsWithNoCase(mask, ".htm") && WildcardMatch(name, mask + "l");
}

void SearchFiles(const std::string& folder, const SearchOptions& options,
                 std::vector<std::string>& results) {
  Search(options, results).Walk(folder);
}

}  // namespace quillmere
