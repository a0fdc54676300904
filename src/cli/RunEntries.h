#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "cli/Job.h"
#include "core/batch/PagePlan.h"

namespace quillmere::cli {

// Everything one run works on, with the origin of each entry: the pages of
// the folders searched, the pages named, and with --copy-others the other
// files of the folders searched.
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
  // subfolders hold one (the hint at -r).
  std::vector<std::pair<std::string, bool>> emptyFolders;
  // Folders the search could not read, as given, and why.
  std::vector<std::pair<std::string, std::string>> unreadFolders;
};

struct EntryRules {
  bool recursive = false;
  bool copyOthers = false;
  bool archives = false;  // folders give their web archives, not their pages
  std::vector<std::string> exclude;
  std::vector<std::string> extensions;  // the endings of pages' names
  const std::atomic<bool>* interrupt = nullptr;
};

// Searches the folders of the job and joins their pages to those named; a
// page reached twice (the same absolute name) comes only the first time.
RunEntries CollectEntries(const Job& job, const EntryRules& rules);

// The same entries with the origins of other layouts: for telling which
// layout would have kept two outputs apart.
EntryOrigins WithLayouts(const RunEntries& entries, FolderLayout folders, FolderLayout pages);

}  // namespace quillmere::cli
