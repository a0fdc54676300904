#pragma once

#include <string>
#include <vector>

#include "cli/BackupOption.h"
#include "cli/Options.h"
#include "cli/PageExtensions.h"
#include "core/batch/RunDescription.h"

namespace quillmere::cli {

enum class JobKind { Filter, Batch };

// One folder to search or one page, from the command line or a list.
struct JobPath {
  std::string given;     // as typed (or as listed)
  std::string absolute;  // ".." resolved on the disk
  bool folder = false;
  bool named = true;  // on the command line; false: from --files-from
};

// What the command line asks for, checked against the file system.
struct Job {
  JobKind kind = JobKind::Batch;
  // In the order given, the command line's before those of --files-from;
  // a page given twice (by the same absolute name) only the first time.
  std::vector<JobPath> paths;
  std::string target;  // absolute, ".." resolved on the disk; empty without --output
  Destination destination = Destination::Folder;
  FolderLayout folderLayout = FolderLayout::SourceTree;
  FolderLayout pageLayout = FolderLayout::Relative;
  // Those of --exclude, then those of each --exclude-from file.
  std::vector<std::string> exclude;
  BackupChoice backups;  // in place

  bool hasFolder() const;
};

// Throws UsageError, with a one-line message, for a command line that cannot
// run. Looks at the file system (and reads the --files-from and --exclude-from
// lists) but changes
// nothing.
Job planJob(const Options& options);

// The layouts of -s for folders and for pages: a folder keeps the tree below
// it for parent and flat alike, pages go by their path when nothing is asked.
void layoutsOf(const std::optional<Structure>& structure, FolderLayout& folders,
               FolderLayout& pages);

// The run the job asks for, in the core's terms.
RunDescription describeRun(const Options& options, const Job& job);

// A page name ends in one of the extensions (.htm or .html unless --ext
// chooses), in any case.
bool isPageName(const std::string& path,
                const std::vector<std::string>& extensions = kPageExtensions);

}  // namespace quillmere::cli
