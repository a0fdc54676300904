#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/batch/PageFailure.h"
#include "core/batch/RunOptions.h"

namespace quillmere {

// What a run knows about one page before it cleans any: its files, and why it
// cannot be cleaned when that is known already.
struct PlannedPage {
  std::string source;  // absolute, ".." resolved on the disk
  std::string output;  // empty: passed over without a word (outside the source root)
  std::string folder;  // the output folder to make; empty in place
  std::uint64_t size = 0;
  // The source and output names with every link resolved: two pages share a
  // file exactly when these agree.
  std::string sourceKey, outputKey;
  // In place, or a destination page whose output is its own source and may
  // be written: links at the name are followed, as for the page the user named.
  bool writesSource = false;
  std::optional<PageFailure> failure;  // the page fails (or is passed over) without being read
  // An earlier page that writes a file this one reads or writes (the same
  // page listed twice in place): it must be done before this one starts.
  std::optional<std::size_t> after;
  bool copyOnly = false;      // copied as it is, see EntryOrigin
  bool searched = false;      // found by searching a folder, not named
  bool upToDate = false;      // RunOptions::update: the output is newer; left alone
  bool sourceIsLink = false;  // a copy of a symbolic link is a link

  bool cleanable() const { return !output.empty() && !failure; }
};

// Which origin each entry of a run comes from: origins[originOf[i]] for entry
// i. With no origins, every entry takes the layout and source root of the
// run's options.
struct EntryOrigins {
  std::vector<EntryOrigin> origins;
  std::vector<std::uint32_t> originOf;
};

// Looks at the disk, changes nothing. Relative names are taken against cwd.
std::vector<PlannedPage> planPages(const std::vector<std::string>& pages, const RunOptions& options,
                                   const std::string& cwd, const EntryOrigins& origins = {});

}  // namespace quillmere
