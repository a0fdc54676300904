#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/batch/PagePlan.h"
#include "core/batch/RunDescription.h"
#include "core/batch/SearchFiles.h"

namespace quillmere {

// Everything one run works on, with the origin of each entry: the pages of
// the folders searched, the pages named, and with copyOthers the other files
// of the folders searched.
struct RunEntries {
  std::vector<std::string> names;
  // The same entries as the user gave them: a page by its name as typed, an
  // entry of a folder by the folder as typed and its path below it.
  std::vector<std::string> shown;
  std::vector<std::string> sources;  // the same entries, absolute
  EntryOrigins origins;
  std::vector<bool> searched;  // by origin: its entries come from a folder search
  std::vector<bool> absolute;  // by origin: pages named by their whole name
  std::size_t pages = 0;       // entries that are pages (not copies)
  // Folders searched that gave no page, as given, and whether their
  // subfolders hold one (a hint to search them).
  std::vector<std::pair<std::string, bool>> emptyFolders;
  // Folders the search could not read, as given, and why.
  std::vector<std::pair<std::string, std::string>> unreadFolders;
  bool stopped = false;  // the search was stopped: no entries

  // By entry: it comes from a folder search.
  std::vector<bool> searchedEntries() const;
};

// How a front end follows and stops the search.
struct SearchHooks {
  // Asked during the search; true ends it, and the run then has no entries.
  // It may block to hold the search.
  std::function<bool()> stopRequested;
};

// Searches the folders of the description and joins their pages to those
// named; a page reached twice (the same absolute name) comes only the first
// time. With skipDestination, a destination inside a folder is not searched.
RunEntries collectEntries(const RunDescription& description, const SearchHooks& hooks);

// The same entries with the origins of other layouts: for telling which
// layout would have kept two outputs apart.
EntryOrigins withLayouts(const RunEntries& entries, FolderLayout folders, FolderLayout pages);

}  // namespace quillmere
