#include "core/SearchFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/YieldProcess.h"

namespace quillmere {

namespace {

namespace fs = std::filesystem;

struct FolderEntry {
  std::string name;
  bool isFolder = false;  // a real folder; a link to one is neither file nor folder
  bool isLinkToFolder = false;
};

bool IsBlankText(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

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

bool IsSet(const std::atomic<bool>* flag) {
  return flag != nullptr && flag->load(std::memory_order_relaxed);
}

// The folder's entries in byte-wise name order; empty when it cannot be read,
// and then ec tells why. Listing a folder of a few hundred thousand entries
// takes a while, so a cancel is looked at along the way (and leaves the
// listing incomplete: the walk ends anyway).
std::vector<FolderEntry> ReadFolder(const std::string& base, std::error_code& ec,
                                    const std::atomic<bool>* cancel) {
  constexpr std::size_t kCancelPoll = 256;
  std::vector<FolderEntry> entries;
  fs::directory_iterator it(base, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (entries.size() % kCancelPoll == kCancelPoll - 1 && IsSet(cancel)) break;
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
  Search(std::atomic<bool>& stopFlag, std::vector<std::string>* results, const std::string& mask,
         bool recurse, bool pumpMessages, const SearchErrorHandler& onError,
         const std::atomic<bool>* cancel)
      : stopFlag_(stopFlag),
        results_(results),
        mask_(mask),
        recurse_(recurse),
        pumpMessages_(pumpMessages),
        onError_(onError),
        cancel_(cancel) {}

  void Walk(const std::string& folder) {
    Enter(folder);
    while (!pending_.empty()) {
      if (IsSet(cancel_)) return;
      PendingFolder& top = pending_.back();
      if (top.next == top.entries.size() || stopFlag_) {
        pending_.pop_back();
        continue;
      }
      const FolderEntry& entry = top.entries[top.next++];
      Pump();
      if (entry.isFolder) Enter(top.base + entry.name);  // may invalidate `top`
    }
  }

 private:
  // What a call for one folder does before its subfolder phase: clear the
  // stop flag, record the matching files, and queue the folder for its
  // subfolders unless a stop came during the file phase.
  void Enter(const std::string& folder) {
    stopFlag_ = false;
    if (IsBlankText(folder) || IsSet(cancel_)) return;
    std::string base = folder;
    if (base.back() != '/') base += '/';

    std::error_code error;
    std::vector<FolderEntry> entries = ReadFolder(base, error, cancel_);
    // A folder that does not exist simply holds nothing; one that cannot be
    // read hides pages, which the caller may want to tell.
    if (error && onError_ && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory) {
      onError_(folder, error.message());
    }
    bool first = true;
    for (const FolderEntry& entry : entries) {
      if (entry.isFolder || entry.isLinkToFolder || !MatchesMask(entry.name, mask_)) continue;
      if (IsSet(cancel_)) return;
      if (results_) results_->push_back(base + entry.name);
      if (first) {
        first = false;
        continue;
      }
      Pump();
      if (stopFlag_) return;
    }
    if (recurse_) pending_.push_back({std::move(base), std::move(entries), 0});
  }

  void Pump() const {
    if (pumpMessages_) YieldProcess();
  }

  std::atomic<bool>& stopFlag_;
  std::vector<std::string>* results_;
  const std::string& mask_;
  bool recurse_;
  bool pumpMessages_;
  const SearchErrorHandler& onError_;
  const std::atomic<bool>* cancel_;
  std::vector<PendingFolder> pending_;
};

}  // namespace

bool MatchesMask(const std::string& name, const std::string& mask) {
  if (WildcardMatch(name, mask)) return true;
  // Masks such as "*.htm" also take the four-letter form of the extension.
  return EndsWithNoCase(mask, ".htm") && WildcardMatch(name, mask + "l");
}

void SearchFiles(std::atomic<bool>& stopFlag, std::vector<std::string>* results,
                 const std::string& folder, const std::string& mask, bool recurse,
                 bool pumpMessages, const SearchErrorHandler& onError,
                 const std::atomic<bool>* cancel) {
  Search(stopFlag, results, mask, recurse, pumpMessages, onError, cancel).Walk(folder);
}

}  // namespace quillmere
