#include "core/batch/OutputPaths.h"

#include <memory>

#include "core/text/Blank.h"
#include "core/batch/PageFile.h"

namespace quillmere {

namespace {

// The disk's answer, remembered for the last path: pages of one folder come
// in a row and ask about the same folder.
FolderTest RememberingFolderTest() {
  struct Last {
    std::string path;
    bool answer = false;
    bool valid = false;
  };
  auto last = std::make_shared<Last>();
  return [last](const std::string& path) {
    if (!last->valid || last->path != path) {
      last->path = path;
      last->answer = IsFolder(path);
      last->valid = true;
    }
    return last->answer;
  };
}

}  // namespace

OutputPaths::OutputPaths(const RunOptions& options, const std::string& cwd, FolderTest isFolder)
    : where_(options.destination),
      layout_(options.layout),
      cwd_(cwd),
      isFolder_(isFolder ? std::move(isFolder) : RememberingFolderTest()) {
  if (where_ == Destination::Folder && !IsBlank(options.destinationFolder)) {
    destination_ = IncludeTrailingSlash(AbsolutePath(options.destinationFolder, cwd_));
  }
  if (!IsBlank(options.sourceRoot)) {
    sourceRoot_ = IncludeTrailingSlash(AbsolutePath(options.sourceRoot, cwd_));
  }
}

std::string OutputPaths::sourceOf(const std::string& listed) const {
  return AbsolutePath(listed, cwd_);
}

// The page's whole folder path below the destination; a page in the root
// folder goes to the destination itself.
std::string OutputPaths::fullPathFolder(const std::string& folder) const {
  const std::string_view below = std::string_view(folder).substr(folder.empty() ? 0 : 1);
  const std::string_view left = TrimBlanks(below);
  if (left.empty() || left == "/") return destination_;
  return destination_ + std::string(below);
}

std::optional<OutputName> OutputPaths::outputOf(const std::string& source) const {
  if (where_ == Destination::InPlace) return OutputName{{}, source};
  std::string folder = ExtractFilePath(source);
  // The source root must begin the page's folder; found elsewhere in it, the
  // cut below would mangle the path.
  if (!sourceRoot_.empty() && folder.compare(0, sourceRoot_.size(), sourceRoot_) != 0) {
    return std::nullopt;
  }
  switch (layout_) {
    case FolderLayout::FullPath:
      folder = fullPathFolder(folder);
      break;
    case FolderLayout::SourceTree: {
      const std::string below = folder.substr(sourceRoot_.size());
      const std::string name = LastFolderName(sourceRoot_, isFolder_);
      folder = IsBlank(name) ? destination_ + below : destination_ + name + "/" + below;
      break;
    }
    case FolderLayout::ParentFolder: {
      const std::string name = LastFolderName(folder, isFolder_);
      folder = IsBlank(name) ? destination_ : destination_ + name + "/";
      break;
    }
    case FolderLayout::Flat:
      folder = destination_;
      break;
    case FolderLayout::Relative: {
      const std::string cwd = IncludeTrailingSlash(cwd_);
      folder = folder.compare(0, cwd.size(), cwd) == 0 ? destination_ + folder.substr(cwd.size())
                                                       : fullPathFolder(folder);
      break;
    }
  }
  OutputName out;
  out.file = IncludeTrailingSlash(folder) + ExtractFileName(source);
  out.folder = std::move(folder);
  return out;
}

}  // namespace quillmere
