#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/batch/PageFailure.h"

namespace quillmere::cli {

// Names as the user gave them, for everything a run prints: an entry by its
// name as typed (or the folder typed and the path below it), an output by
// the --output folder as typed and the path below it, as cp, find and fd
// print them. The run itself works with absolute names.
class EntryNames {
 public:
  // sources and shown: the run's entries, absolute and as given, by
  // position - 1. target: --output, absolute (empty in place), and given:
  // as typed.
  EntryNames(std::vector<std::string> sources, std::vector<std::string> shown, std::string target,
             std::string given);

  // The entry at a 1-based position of the run's list.
  const std::string& entry(std::size_t position) const;
  // A file or folder of the entry at a position: in the destination, or
  // named after the entry (its own file in place, its backup).
  std::string output(std::size_t position, const std::string& path) const;
  // The failure with its names as given: its entry's, and a file named
  // after the entry (a backup) or in the destination.
  PageFailure failure(const PageFailure& failure) const;

  // The names of the entries at these positions (from 0), in their order.
  EntryNames only(const std::vector<std::size_t>& positions) const;

 private:
  std::vector<std::string> m_sources;
  std::vector<std::string> m_shown;
  std::string m_target;  // with its trailing '/', or empty
  std::string m_given;   // with its trailing '/', or empty
};

}  // namespace quillmere::cli
