#pragma once

#include <string>
#include <vector>

#include "core/batch/RunOptions.h"

namespace quillmere {

// One folder to search or one page, as a front end was given it.
struct RunSource {
  std::string given;        // as typed or listed; relative names against the current folder
  std::string absolute;     // ".." resolved on the disk; empty: made from `given`
  bool folder = false;      // searched for pages; false: one page
  bool subfolders = false;  // a folder: every subfolder as well
};

// Everything a front end asks of a run, in the core's own terms: what to
// clean (folders and pages, in their order), where the results go and how
// they are laid out, and how pages are cleaned and written. BatchRun plans it
// the same way whichever front end made it.
struct RunDescription {
  std::vector<RunSource> sources;
  // Destination, what to remove, line breaks, backups, jobs and the rest.
  // Its `layout` and `sourceRoot` are set per origin by the plan.
  RunOptions options;
  // The folders below the destination of the pages found in a folder, and
  // of the pages named one by one (a page named by its whole name under
  // Relative goes by its whole path).
  FolderLayout folderLayout = FolderLayout::SourceTree;
  FolderLayout pageLayout = FolderLayout::Relative;
  // Glob patterns of names passed over in folders and among pages named.
  std::vector<std::string> exclude;
  // The endings that make a file in a folder a page (see SearchOptions);
  // empty: .htm and .html.
  std::vector<std::string> extensions;
  // Into a destination folder: the other files of the folders searched are
  // copied as they are.
  bool copyOthers = false;
  // A destination folder inside a folder searched is not searched: a run
  // never takes the cleaned copies of an earlier run for pages.
  bool skipDestination = false;
};

}  // namespace quillmere
