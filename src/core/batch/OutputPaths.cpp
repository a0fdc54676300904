#include "core/batch/OutputPaths.h"

#include <memory>

#include "core/batch/PageFile.h"
#include "core/text/Blank.h"

namespace quillmere {

namespace {

// The disk's answer, remembered for the last path: pages of one folder come
// in a row and ask about the same folder.
FolderTest rememberingFolderTest() {
  struct Last {
    std::string path;
    bool answer = false;
    bool valid = false;
  };
  auto last = std::make_shared<Last>();
  return [last](const std::string& path) {
    if (!last->valid || last->path != path) {
      last->path = path;
      last->answer = isFolder(path);
      last->valid = true;
    }
    return last->answer;
  };
}

}  // namespace

OutputPaths::OutputPaths(const RunOptions& options, const std::string& cwd, FolderTest isFolder)
    : m_where(options.destination),
      m_layout(options.layout),
      m_cwd(cwd),
      m_isFolder(isFolder ? std::move(isFolder) : rememberingFolderTest()) {
  if (m_where == Destination::Folder && !isBlank(options.destinationFolder)) {
    m_destination = includeTrailingSlash(absolutePath(options.destinationFolder, m_cwd));
  }
  if (!isBlank(options.sourceRoot)) {
    m_sourceRoot = includeTrailingSlash(absolutePath(options.sourceRoot, m_cwd));
  }
}

std::string OutputPaths::sourceOf(const std::string& listed) const {
  return absolutePath(listed, m_cwd);
}

// The page's whole folder path below the destination; a page in the root
// folder goes to the destination itself.
std::string OutputPaths::fullPathFolder(const std::string& folder) const {
  const std::string_view below = std::string_view(folder).substr(folder.empty() ? 0 : 1);
  const std::string_view left = trimBlanks(below);
  if (left.empty() || left == "/") return m_destination;
  return m_destination + std::string(below);
}

std::optional<OutputName> OutputPaths::outputOf(const std::string& source) const {
  if (m_where == Destination::InPlace) return OutputName{{}, source};
  std::string folder = extractFilePath(source);
  // The source root must begin the page's folder; found elsewhere in it, the
  // cut below would mangle the path.
  if (!m_sourceRoot.empty() && folder.compare(0, m_sourceRoot.size(), m_sourceRoot) != 0) {
    return std::nullopt;
  }
  switch (m_layout) {
    case FolderLayout::FullPath:
      folder = fullPathFolder(folder);
      break;
    case FolderLayout::SourceTree: {
      const std::string below = folder.substr(m_sourceRoot.size());
      const std::string name = lastFolderName(m_sourceRoot, m_isFolder);
      folder = isBlank(name) ? m_destination + below : m_destination + name + "/" + below;
      break;
    }
    case FolderLayout::ParentFolder: {
      const std::string name = lastFolderName(folder, m_isFolder);
      folder = isBlank(name) ? m_destination : m_destination + name + "/";
      break;
    }
    case FolderLayout::Flat:
      folder = m_destination;
      break;
    case FolderLayout::Relative: {
      const std::string cwd = includeTrailingSlash(m_cwd);
      folder = folder.compare(0, cwd.size(), cwd) == 0 ? m_destination + folder.substr(cwd.size())
                                                       : fullPathFolder(folder);
      break;
    }
  }
  OutputName out;
  out.file = includeTrailingSlash(folder) + extractFileName(source);
  out.folder = std::move(folder);
  return out;
}

}  // namespace quillmere
