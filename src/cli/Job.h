#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/Options.h"

namespace quillmere::cli {

enum class JobKind { Filter, Folder, List };

// What the command line asks for, checked against the file system.
struct Job {
  JobKind kind = JobKind::List;
  std::string folder;              // folder run: absolute and normalised
  std::vector<std::string> pages;  // list run: as given, in order, repeats dropped
  std::string target;              // absolute and normalised; empty without --output
  bool saveToSameDir = false;
  std::uint8_t structure = 0;
};

// Throws UsageError, with a one-line message, for a command line that cannot
// run. Looks at the file system but changes nothing.
Job PlanJob(const Options& options);

// A page name ends in .htm or .html, in any case.
bool IsPageName(const std::string& path);

}  // namespace quillmere::cli
