#pragma once

#include <optional>
#include <string>

#include "core/batch/PathRules.h"
#include "core/batch/RunOptions.h"

namespace quillmere {

struct OutputName {
  std::string folder;  // the folder to make; empty in place
  std::string file;
};

// Derives the output file of each page of a run from its options.
class OutputPaths {
 public:
  // cwd: absolute, the folder relative names are taken against. isFolder
  // tells whether a path names an existing folder (the disk by default).
  OutputPaths(const RunOptions& options, const std::string& cwd, FolderTest isFolder = {});

  // The page's own file, absolute, with ".." resolved on the disk (see
  // AbsolutePath).
  std::string sourceOf(const std::string& listed) const;

  // The output of a page given by sourceOf, or nothing when a folder run
  // passes over a page outside its source root.
  std::optional<OutputName> outputOf(const std::string& source) const;

  // The destination folder (absolute, with its trailing '/'), or empty in place.
  const std::string& destination() const { return m_destination; }

 private:
  std::string fullPathFolder(const std::string& folder) const;

  Destination m_where;
  FolderLayout m_layout;
  std::string m_cwd;
  std::string m_destination;  // with its trailing '/'
  std::string m_sourceRoot;   // with its trailing '/', or empty: a list run
  FolderTest m_isFolder;
};

}  // namespace quillmere
