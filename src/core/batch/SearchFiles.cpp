#include "core/batch/SearchFiles.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/batch/PathRules.h"
#include "core/text/Blank.h"

namespace quillmere {

namespace {

namespace fs = std::filesystem;

struct FolderEntry {
  std::string name;
  bool isFolder = false;  // a real folder; a link to one is neither file nor folder
  bool isLinkToFolder = false;
};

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
// and then ec tells why. A folder of many entries is read while the stop is
// watched, so a stop does not wait for the whole listing.
std::vector<FolderEntry> ReadFolder(const std::string& base, const std::function<bool()>& stop,
                                    std::error_code& ec) {
  std::vector<FolderEntry> entries;
  fs::directory_iterator it(base, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (stop && entries.size() % 256 == 255 && stop()) return {};
    FolderEntry entry;
    entry.name = it->path().filename().string();
    // The entry's type comes with the listing; only links cost a look-up.
    std::error_code typeError;
    if (it->is_symlink(typeError)) {
      entry.isLinkToFolder = it->is_directory(typeError);
    } else {
      entry.isFolder = it->is_directory(typeError);
    }
    entries.push_back(std::move(entry));
  }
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
      : options_(options),
        results_(results),
        skip_(options.skipFolder.empty() ? std::string()
                                         : IncludeTrailingSlash(options.skipFolder)) {}

  void Walk(const std::string& folder) {
    if (IsBlank(folder)) return;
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
    if (!skip_.empty() && base == skip_) return;

    std::error_code error;
    std::vector<FolderEntry> entries = ReadFolder(base, options_.stopRequested, error);
    // A folder that does not exist simply holds nothing; one that cannot be
    // read hides pages, which the caller may want to tell.
    if (error && options_.onError && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory) {
      options_.onError(folder, error.message());
    }
    if (Stopped()) return;
    if (!options_.exclude.empty()) {
      std::erase_if(entries, [&](const FolderEntry& entry) {
        return IsExcluded(entry.name, options_.exclude);
      });
    }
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

  // Once asked and answered true, the search is over for good.
  bool Stopped() {
    if (!stopped_ && options_.stopRequested) stopped_ = options_.stopRequested();
    return stopped_;
  }

  const SearchOptions& options_;
  std::vector<std::string>& results_;
  const std::string skip_;  // with its trailing '/'
  std::vector<PendingFolder> pending_;
  bool stopped_ = false;
};

}  // namespace

bool IsExcluded(const std::string& name, const std::vector<std::string>& patterns) {
  for (const std::string& pattern : patterns) {
    if (::fnmatch(pattern.c_str(), name.c_str(), 0) == 0) return true;
  }
  return false;
}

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
