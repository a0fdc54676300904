#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace quillmere {

// Appends to results (when given) the full path of every entry of folder whose
// name matches mask, and with recurse those of every subfolder, depth first:
// a folder's files before anything below it, entries in name order. Symbolic
// links to folders are not followed. Calls YieldProcess between entries when
// pumpMessages is set, and stops early once stopFlag is set (it is cleared on
// entry, as the window's search expects).
// Told of every folder of the walk that could not be read, with the reason;
// the walk goes on without it.
using SearchErrorHandler =
    std::function<void(const std::string& folder, const std::string& reason)>;

// cancel, when given, ends the whole walk for good once set (by a signal or a
// Stop button on another thread): unlike stopFlag it is never cleared, so no
// request is lost between two folders, and it is also looked at while a large
// folder is listed.
void SearchFiles(std::atomic<bool>& stopFlag, std::vector<std::string>* results,
                 const std::string& folder, const std::string& mask, bool recurse,
                 bool pumpMessages, const SearchErrorHandler& onError = {},
                 const std::atomic<bool>* cancel = nullptr);

// Case-insensitive wildcard match ('*' any run, '?' one byte). A mask ending
// in ".htm" also takes names ending in ".html".
bool MatchesMask(const std::string& name, const std::string& mask);

}  // namespace quillmere
