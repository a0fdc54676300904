/*
 * Builds the list of entries for a run from the folders and pages of its description, in their
 * order. Each source is made absolute, checked against the exclude patterns, then either added as
 * one page or searched, and every entry passes through one function that drops repeats by absolute
 * name. Entries point by index into a table of origins, which says how their outputs are laid out.
 * Because of that, withLayouts can change the layouts without searching again.
 */
#include "core/batch/RunEntries.h"

#include <filesystem>
#include <unordered_set>

#include "core/batch/ExcludeRules.h"
#include "core/batch/PathRules.h"
#include "core/text/Blank.h"

namespace quillmere {

namespace {

// Whether a folder without pages of its own holds some further down.
bool subfoldersHavePages(const std::string& folder, const SearchOptions& asked) {
  // Error and copy settings are not taken over from the first search, so this second look reports
  // no folder as unread and collects no other files.
  SearchOptions search;
  search.recurse = true;
  search.exclude = asked.exclude;
  search.extensions = asked.extensions;
  search.passOver = asked.passOver;
  std::vector<std::string> found;
  search.stopRequested = [&] {
    // One page answers the question, so the search is told to stop as soon as it has found
    // something.
    return !found.empty() || (asked.stopRequested && asked.stopRequested());
  };
  searchFiles(folder, search, found);
  return !found.empty();
}

// An entry found in a folder, by the folder's name as the user typed it.
std::string shownBelow(const RunSource& folder, const std::string& absolute,
                       const std::string& found) {
  // With "site" typed for /home/u/site, the entry /home/u/site/a/x.htm is shown as site/a/x.htm. A
  // name that does not begin with the folder's is shown whole.
  if (found.compare(0, absolute.size(), absolute) != 0) return found;
  std::string below = found.substr(absolute.size());
  if (!below.empty() && below.front() == '/') below.erase(0, 1);
  std::string shown = folder.given;
  if (shown.empty() || shown.back() != '/') shown += '/';
  return shown + below;
}

// Falls back to "/" when the current folder cannot be determined, so relative names still become
// absolute.
std::string currentFolder() {
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? std::string("/") : cwd.string();
}

}  // namespace

std::vector<bool> RunEntries::searchedEntries() const {
  std::vector<bool> byEntry(names.size());
  for (std::size_t i = 0; i < byEntry.size(); ++i) byEntry[i] = searched[origins.originOf[i]];
  return byEntry;
}

RunEntries collectEntries(const RunDescription& description, const SearchHooks& hooks) {
  RunEntries entries;
  // Once the hook has answered true it is not asked again, and the stop holds for the rest of the
  // collection.
  const auto stopped = [&] {
    if (!entries.stopped && hooks.stopRequested) entries.stopped = hooks.stopRequested();
    return entries.stopped;
  };
  // The three lists by origin grow together, so the index returned is good for each of them.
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
    // The first entry with a key wins and keeps its origin: a page named before its folder is laid
    // out as a named page. Names, shown names, sources and originOf are extended together below,
    // so one index serves them all.
    if (!seen.insert(key).second) return;
    entries.names.push_back(std::move(name));
    entries.shown.push_back(std::move(shown));
    entries.sources.push_back(key);
    entries.origins.originOf.push_back(origin);
    if (page) ++entries.pages;
  };

  const RunOptions& options = description.options;
  const std::string cwd = currentFolder();
  // Cleaned pages written into a folder being searched must not be taken
  // for pages of this run or the next.
  const std::string destination = description.skipDestination &&
                                          options.destination == Destination::Folder &&
                                          !isBlank(options.destinationFolder)
                                      ? absolutePath(options.destinationFolder, cwd)
                                      : std::string();
  // Copies need a destination folder; in place, copyOthers has no effect.
  const bool copyOthers = description.copyOthers && options.destination == Destination::Folder;

  // Pages given by their whole name go under it, as FullPath puts them.
  std::uint32_t namedOrigin = UINT32_MAX, absoluteOrigin = UINT32_MAX;
  const ExcludeRules exclude(description.exclude);
  for (const RunSource& source : description.sources) {
    if (stopped()) break;
    const std::string absolute =
        source.absolute.empty() ? absolutePath(source.given, cwd) : source.absolute;
    if (exclude.excludesNamed(source.given, source.folder)) continue;
    if (!source.folder) {
      const bool whole =
          description.pageLayout == FolderLayout::Relative && source.given.starts_with('/');
      std::uint32_t& origin = whole ? absoluteOrigin : namedOrigin;
      // UINT32_MAX means not made yet. Named pages share at most two origins, however many there
      // are and wherever they stand among the folders.
      if (origin == UINT32_MAX) {
        origin = addOrigin(whole ? FolderLayout::FullPath : description.pageLayout, {}, false,
                           false, whole);
      }
      add(source.given, source.given, absolute, origin, true);
      continue;
    }
    SearchOptions search;
    search.recurse = source.subfolders;
    search.exclude = description.exclude;
    search.extensions = description.extensions;
    search.stopRequested = stopped;
    // Known by device and inode: the destination by any other spelling, or
    // through a link above it, is still passed over.
    if (!destination.empty()) search.passOver.push_back(destination);
    search.onError = [&](const std::string& folder, const std::string& reason) {
      // The entries are captured by reference, so folders that could not be read are noted while
      // the search runs.
      entries.unreadFolders.emplace_back(shownBelow(source, absolute, folder), reason);
    };
    std::vector<std::string> found, others;
    if (copyOthers) search.others = &others;
    searchFiles(absolute, search, found);
    // A search cut short proves nothing about the folder. The second search is made only if
    // subfolders were left out, since otherwise they have been looked through already.
    if (found.empty() && !stopped()) {
      entries.emptyFolders.emplace_back(
          source.given, !source.subfolders && subfoldersHavePages(absolute, search));
    }
    const std::uint32_t pages = addOrigin(description.folderLayout, absolute, false, true);
    for (std::string& name : found) {
      // A copy, because name is moved away in the same call that still needs the text as key and
      // for the shown name.
      const std::string key = name;
      add(std::move(name), shownBelow(source, absolute, key), key, pages, true);
    }
    if (others.empty()) continue;
    // Copies get an origin of their own, with the same root and layout as the folder's pages but
    // marked copyOnly. They come after those pages and do not add to the page count.
    const std::uint32_t copies = addOrigin(description.folderLayout, absolute, true, true);
    for (std::string& name : others) {
      const std::string key = name;
      add(std::move(name), shownBelow(source, absolute, key), key, copies, false);
    }
  }
  // Stopped before the first page: none is cleaned.
  if (stopped()) {
    // A fresh result also drops the notes on empty and unread folders gathered before the stop.
    RunEntries none;
    none.stopped = true;
    return none;
  }
  return entries;
}

EntryOrigins withLayouts(const RunEntries& entries, FolderLayout folders, FolderLayout pages) {
  EntryOrigins origins = entries.origins;
  for (std::size_t i = 0; i < origins.origins.size(); ++i) {
    FolderLayout& layout = origins.origins[i].layout;
    // Only layouts change; origins keep their number and order, so originOf still fits.
    layout = entries.searched[i] ? folders : pages;
    // The same rule as when collecting: a page given as /home/u/x.htm goes by its full path under
    // Relative.
    if (entries.absolute[i] && layout == FolderLayout::Relative) layout = FolderLayout::FullPath;
  }
  return origins;
}

}  // namespace quillmere
