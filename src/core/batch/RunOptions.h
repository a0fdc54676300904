#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/archive/ArchiveCleaner.h"
#include "core/batch/BackupName.h"
#include "core/seal/SealSettings.h"
#include "core/text/CleaningPasses.h"

namespace quillmere {

// Where cleaned pages go.
enum class Destination {
  InPlace,  // over each page's own file
  Folder,   // into RunOptions::destinationFolder, in the folders of `layout`
};

// The folder below the destination folder that receives a page.
enum class FolderLayout {
  FullPath,      // the page's whole folder path: out/home/u/site/a/x.htm
  ParentFolder,  // the name of the page's own folder: out/a/x.htm
  Flat,          // the destination folder itself: out/x.htm
  SourceTree,    // the source root's name and the path below it: out/site/a/x.htm
  // The page's path relative to the current folder, as `cp --parents` does:
  // out/a/x.htm for a/x.htm; a page outside the current folder as FullPath.
  Relative,
};

// Where the entries of a run come from, when they come from several places
// (folders searched and pages named): each entry's output is derived from
// its own origin's layout and source root.
struct EntryOrigin {
  FolderLayout layout = FolderLayout::FullPath;
  std::string sourceRoot;  // the folder searched; empty for pages named
  // Not a page: copied into the destination byte for byte (a symbolic link
  // as a link), never cleaned and never reported, only its failures.
  bool copyOnly = false;
};

// Everything a batch run needs to know before it starts.
struct RunOptions {
  Destination destination = Destination::Folder;
  std::string destinationFolder;  // Destination::Folder only; must not be blank
  FolderLayout layout = FolderLayout::FullPath;
  // A folder run: the folder the pages were searched in. Pages outside it are
  // passed over. Empty for a run over a list of pages.
  std::string sourceRoot;
  RemoveSettings remove;  // what to remove, handed to the cleaning passes as it is
  SealSettings seal;      // how far each cleaned page is sealed; none by default
  // Consent to write a page's cleaned copy over the page itself when the
  // destination folder maps it there (the destination is the source folder).
  // Without it such a page fails and stays as it was.
  bool overwriteSources = false;
  // In place: the original of every page that is rewritten is kept first
  // under its backup name (see BackupName): NAME + backupSuffix, or numbered.
  BackupControl backups = BackupControl::None;
  std::string backupSuffix = "~";
  // Written files keep the source's modification time, permission bits and,
  // where permitted, owner and group, into a destination as well.
  bool preserve = false;
  // Into a destination: a page or file whose output is there already and not
  // older than its source is passed over (PageOutcome::UpToDate).
  bool update = false;
  // Web archives (.warc, .warc.gz) among the pages: how their cleaned
  // records are written.
  RecordWriting recordWriting = RecordWriting::Replace;
  bool listCleanedRecords = false;  // reports name each record cleaned (PageReport::cleanedRecords)
  bool dryRun = false;              // count what would be removed; create and write nothing
  unsigned jobs = 1;                // pages cleaned at once; 0: one per processor
  // The most bytes of pages held at once, whatever the jobs: pages wait for
  // room, and one larger than this runs alone (see ByteBudget).
  std::uint64_t bytesInFlight = std::uint64_t{512} << 20;
  // What a web archive counts for in bytesInFlight at most: it holds a record
  // at a time (and its gzip member), not the archive.
  std::uint64_t archiveRoom = std::uint64_t{16} << 20;
};

}  // namespace quillmere
