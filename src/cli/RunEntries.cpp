/*
 * Turns the paths of a job into one flat list of entries, each tied by index to an origin that
 * says how its output is laid out. CollectEntries takes the paths in the order given, keeping a
 * named page as it stands and searching a folder, while two local helpers keep the parallel
 * vectors in step. WithLayouts then uses the flags stored by origin to give the same entries other
 * layouts without a new search.
 */
#include "cli/RunEntries.h"

#include <unordered_set>

#include "core/archive/ArchiveName.h"
#include "core/batch/PathRules.h"
#include "core/batch/SearchFiles.h"
#include "core/batch/TestHold.h"

namespace quillmere::cli {

namespace {

// Whether a folder without pages of its own holds some further down.
bool SubfoldersHavePages(const std::string& folder, const SearchOptions& asked) {
  // Takes over just the filters and the stop callback: with onError and others unset, this second
  // look reports no unread folder twice and gathers no files to copy.
  SearchOptions search;
  search.recurse = true;
  search.exclude = asked.exclude;
  search.extensions = asked.extensions;
  std::vector<std::string> found;
  // One page settles the answer, so the search is asked to stop once found holds a name.
  search.stopRequested = [&] {
    return !found.empty() || (asked.stopRequested && asked.stopRequested());
  };
  SearchFiles(folder, search, found);
  return !found.empty();
}

// An entry found in a folder, by the folder's name as the user typed it.
std::string ShownBelow(const JobPath& folder, const std::string& found) {
  // With "site" typed for /home/u/site, /home/u/site/a/b.htm is shown as site/a/b.htm; a name that
  // does not begin with the folder's absolute name comes back unchanged.
  if (found.compare(0, folder.absolute.size(), folder.absolute) != 0) return found;
  std::string below = found.substr(folder.absolute.size());
  if (!below.empty() && below.front() == '/') below.erase(0, 1);
  std::string shown = folder.given;
  if (shown.empty() || shown.back() != '/') shown += '/';
  return shown + below;
}

}  // namespace

RunEntries CollectEntries(const Job& job, const EntryRules& rules) {
  RunEntries entries;
  // The three vectors grow together, so the index returned fits each of them.
  const auto addOrigin = [&](FolderLayout layout, const std::string& root, bool copyOnly,
                             bool searched, bool absolute = false) {
    entries.origins.origins.push_back({layout, root, copyOnly});
    entries.searched.push_back(searched);
    entries.absolute.push_back(absolute);
    return static_cast<std::uint32_t>(entries.origins.origins.size() - 1);
  };
  std::unordered_set<std::string> seen;
  const auto add = [&](std::string name, std::string shown, const std::string& key,
                       std::uint32_t origin, bool page) {
    // Returning before the first push keeps names, shown, sources and originOf equally long. The
    // first arrival wins, so a page named before its folder keeps the origin of named pages.
    if (!seen.insert(key).second) return;
    entries.names.push_back(std::move(name));
    entries.shown.push_back(std::move(shown));
    entries.sources.push_back(key);
    entries.origins.originOf.push_back(origin);
    if (page) ++entries.pages;
  };

  // Pages given by their whole name go under it, as -s full puts them.
  std::uint32_t namedOrigin = UINT32_MAX, absoluteOrigin = UINT32_MAX;
  for (const JobPath& path : job.paths) {
    if (rules.interrupt != nullptr && *rules.interrupt) break;
    if (!path.folder) {
      if (IsExcluded(ExtractFileName(path.given), rules.exclude)) continue;
      // Under Relative, /srv/a.htm gets FullPath while a.htm stays Relative; under another layout
      // both share namedOrigin.
      const bool whole = job.pageLayout == FolderLayout::Relative && path.given.starts_with('/');
      std::uint32_t& origin = whole ? absoluteOrigin : namedOrigin;
      // UINT32_MAX stands for an origin not made yet. The reference fills whichever of the two
      // applies, so pages of one kind share one origin.
      if (origin == UINT32_MAX) {
        origin =
            addOrigin(whole ? FolderLayout::FullPath : job.pageLayout, {}, false, false, whole);
      }
      add(path.given, path.given, path.absolute, origin, true);
      continue;
    }
    SearchOptions search;
    search.recurse = rules.recursive;
    search.exclude = rules.exclude;
    search.extensions = rules.archives ? kArchiveExtensions : rules.extensions;
    if (rules.interrupt != nullptr) {
      search.stopRequested = [interrupt = rules.interrupt] {
        TestHold::at(TestHold::kSearchEntry);
        return interrupt->load();
      };
    }
    search.onError = [&](const std::string& folder, const std::string& reason) {
      entries.unreadFolders.emplace_back(ShownBelow(path, folder), reason);
    };
    std::vector<std::string> found, others;
    if (rules.copyOthers) search.others = &others;
    SearchFiles(path.absolute, search, found);
    // An interrupted search proves nothing about the folder, so it is not listed as empty. The
    // look into subfolders is needed only when the first search did not recurse.
    if (found.empty() && !(rules.interrupt != nullptr && *rules.interrupt)) {
      entries.emptyFolders.emplace_back(
          path.given, !rules.recursive && SubfoldersHavePages(path.absolute, search));
    }
    const std::uint32_t pages = addOrigin(job.folderLayout, path.absolute, false, true);
    for (std::string& name : found) {
      // Copied first, because the move below may empty name before the key is read.
      const std::string key = name;
      add(std::move(name), ShownBelow(path, key), key, pages, true);
    }
    if (others.empty()) continue;
    // Copies need an origin of their own, as copyOnly is kept by origin and not by entry.
    const std::uint32_t copies = addOrigin(job.folderLayout, path.absolute, true, true);
    for (std::string& name : others) {
      const std::string key = name;
      add(std::move(name), ShownBelow(path, key), key, copies, false);
    }
  }
  return entries;
}

EntryOrigins WithLayouts(const RunEntries& entries, FolderLayout folders, FolderLayout pages) {
  EntryOrigins origins = entries.origins;
  for (std::size_t i = 0; i < origins.origins.size(); ++i) {
    FolderLayout& layout = origins.origins[i].layout;
    layout = entries.searched[i] ? folders : pages;
    // Makes the same swap as CollectEntries, so pages named by their whole name never end up with
    // Relative.
    if (entries.absolute[i] && layout == FolderLayout::Relative) layout = FolderLayout::FullPath;
  }
  return origins;
}

}  // namespace quillmere::cli
