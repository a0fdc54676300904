/*
 * Works on paths as text, except that absolutePath asks the disk about ".." and lastFolderName
 * asks its caller whether a folder exists. The small helpers split a path at its last '/' and add
 * or drop one trailing '/', and the two larger functions are built on them.
 */
#include "core/batch/PathRules.h"

#include <climits>
#include <cstdlib>

#include "core/text/Blank.h"

namespace quillmere {

std::string includeTrailingSlash(std::string_view path) {
  std::string result(path);
  if (result.empty() || result.back() != '/') result.push_back('/');
  return result;
}

// Drops one '/' at most, and turns "/" into an empty string.
std::string excludeTrailingSlash(std::string_view path) {
  std::string result(path);
  if (!result.empty() && result.back() == '/') result.pop_back();
  return result;
}

std::string extractFilePath(std::string_view path) {
  const std::size_t at = path.rfind('/');
  return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

std::string extractFileName(std::string_view path) {
  const std::size_t at = path.rfind('/');
  return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string absolutePath(std::string_view path, std::string_view cwd) {
  std::string joined;
  if (!path.empty() && path[0] == '/') {
    joined = path;
  } else {
    joined = includeTrailingSlash(cwd);
    joined += path;
  }
  // Remembered here because the loop below drops empty parts. An empty path becomes cwd plus '/',
  // so its result ends in '/' too.
  const bool trailing = joined.size() > 1 && joined.back() == '/';

  std::string result = "/";
  std::string_view rest = std::string_view(joined).substr(1);
  while (!rest.empty()) {
    const std::size_t at = rest.find('/');
    const std::string_view part = rest.substr(0, at);
    rest.remove_prefix(at == std::string_view::npos ? rest.size() : at + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // The folder above the one the system reaches: a link before ".." is
      // followed first. What does not exist is taken as written.
      char real[PATH_MAX];
      // On success the whole path so far is replaced, so links in earlier parts are resolved as
      // well.
      if (::realpath(result.c_str(), real) != nullptr) result = real;
      // "/a/b" is cut to "/a"; "/a" and "/" both give "/", so ".." never climbs above the root.
      const std::size_t up = excludeTrailingSlash(result).rfind('/');
      result.resize(up == 0 || up == std::string::npos ? 1 : up);
      continue;
    }
    if (result.back() != '/') result.push_back('/');
    result.append(part);
  }
  if (trailing && result.size() > 1) result.push_back('/');
  return result;
}

std::string lastFolderName(std::string_view path, const FolderTest& isFolder) {
  if (isBlank(path)) return {};
  std::string w = excludeTrailingSlash(path);
  // With no folder of that name, "/site/a/x.htm" becomes "/site/a" and gives "a", while "/x.htm"
  // gives an empty name.
  if (!isFolder(w)) w = excludeTrailingSlash(extractFilePath(w));
  const std::size_t at = w.rfind('/');
  return at == std::string::npos ? std::string() : w.substr(at + 1);
}

}  // namespace quillmere
