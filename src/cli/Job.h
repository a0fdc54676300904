#pragma once

#include <string>
#include <vector>

#include "cli/Options.h"
#include "core/RunOptions.h"

namespace quillmere::cli {

enum class JobKind { Filter, Folder, List };

// What the command line asks for, checked against the file system.
struct Job {
  JobKind kind = JobKind::List;
  std::string folder;              // folder run: absolute, ".." resolved on the disk
  std::vector<std::string> pages;  // list run: as given, in order, repeats dropped
  std::string target;              // absolute, ".." resolved on the disk; empty without --output
  Destination destination = Destination::Folder;
  FolderLayout layout = FolderLayout::FullPath;
};

// Throws UsageError, with a one-line message, for a command line that cannot
// run. Looks at the file system but changes nothing.
Job PlanJob(const Options& options);

// A page name ends in .htm or .html, in any case.
bool IsPageName(const std::string& path);

}  // namespace quillmere::cli
