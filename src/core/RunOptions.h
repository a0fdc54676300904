#pragma once

#include <string>

#include "core/CleaningPasses.h"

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
  // Consent to write a page's cleaned copy over the page itself when the
  // destination folder maps it there (the destination is the source folder).
  // Without it such a page fails and stays as it was.
  bool overwriteSources = false;
  bool dryRun = false;  // count what would be removed; create and write nothing
  unsigned jobs = 1;    // pages cleaned at once; 0: one per processor
};

}  // namespace quillmere
