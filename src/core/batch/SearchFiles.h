#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quillmere {

// Told of every folder of the walk that could not be read, with the reason;
// the walk goes on without it.
using SearchErrorHandler =
    std::function<void(const std::string& folder, const std::string& reason)>;

struct SearchOptions {
  std::string mask = "*.htm";
  // When given, the pages are the names that end in "." and one of these,
  // in any case, in place of the mask.
  std::vector<std::string> extensions;
  bool recurse = false;  // also every subfolder, at any depth
  // Asked before every directory entry on the searching thread; true ends
  // the whole search there. It may block to hold the search.
  std::function<bool()> stopRequested;
  SearchErrorHandler onError;
  // Patterns by the rules of ExcludeRules, matched against every entry's
  // path below the folder searched: a matching folder is not entered, a
  // matching file not taken.
  std::vector<std::string> exclude;
  // Folders that are never entered nor reported, however they are reached
  // (a destination inside the folder searched): known by device and inode.
  std::vector<std::string> passOver;
  // When set, receives the full path of every entry of the folders searched
  // that is neither a folder nor a match of the mask nor excluded: other
  // files, symbolic links (also to folders) and special files.
  std::vector<std::string>* others = nullptr;
};

// Appends to results the full path of every entry of folder that is no folder
// and whose name matches the mask, and with recurse those of every subfolder,
// depth first: a folder's files before anything below it, entries in byte-wise
// name order. Symbolic links to folders are not followed. A blank folder name
// returns at once with nothing. Folders are opened relative to the ones above
// them, so no depth is too deep.
void searchFiles(const std::string& folder, const SearchOptions& options,
                 std::vector<std::string>& results);

// The name ends in "." and one of the extensions, in any case.
bool hasExtension(const std::string& name, const std::vector<std::string>& extensions);

// Case-insensitive wildcard match ('*' any run, '?' one byte). A mask ending
// in ".htm" also takes names ending in ".html".
bool matchesMask(const std::string& name, const std::string& mask);

}  // namespace quillmere
