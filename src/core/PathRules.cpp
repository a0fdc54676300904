/*
 * Works out, from path text alone plus a caller-supplied folder test, the file and folder that
 * receive a page's output. DeriveOutputName picks a rule from the settings, cuts the file's folder
 * with the Extract helpers and glues the rest onto the target. That gluing and its prefix test are
 * plain string operations, so the file and both roots should already have gone through
 * NormalizePath, and non-blank roots need their trailing separator. No state is kept between
 * calls.
 */
#include "core/PathRules.h"

#include <vector>

namespace quillmere {

namespace {

bool IsSep(PathStyle style, char c) {
  return c == Separator(style);
}

// Length of the root: "C:\" (or "C:") in Windows style, "/" in POSIX style;
// 0 for a relative path.
std::size_t RootLength(PathStyle style, std::string_view path) {
  if (style == PathStyle::Posix) return !path.empty() && path[0] == '/' ? 1 : 0;
  if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && path[2] == '\\' ? 3 : 2;
  // A leading backslash without a drive counts as a root of length 1, which NormalizePath tells
  // apart from a drive root.
  if (!path.empty() && path[0] == '\\') return 1;
  return 0;
}

}  // namespace

PathStyle NativePathStyle() {
#ifdef _WIN32
  return PathStyle::Windows;
#else
  return PathStyle::Posix;
#endif
}

char Separator(PathStyle style) {
  return style == PathStyle::Windows ? '\\' : '/';
}

bool IsBlank(std::string_view text) {
  for (char c : text) {
    // Without the cast, bytes above 127 would be negative where char is signed and would pass as
    // blank.
    if (static_cast<unsigned char>(c) > 32) return false;
  }
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
  return text.substr(b, e - b);
}

std::string IncludeTrailingPathDelimiter(PathStyle style, std::string_view path) {
  std::string result(path);
  // An empty path becomes a bare separator, so a caller that wants blank to stay blank must test
  // first.
  if (result.empty() || !IsSep(style, result.back())) result.push_back(Separator(style));
  return result;
}

std::string ExcludeTrailingPathDelimiter(PathStyle style, std::string_view path) {
  std::string result(path);
  if (!result.empty() && IsSep(style, result.back())) result.pop_back();
  return result;
}

static std::size_t LastDelimiter(PathStyle style, std::string_view path) {
  // i stays one above the index examined, so the unsigned counter can stop at 0 without wrapping.
  for (std::size_t i = path.size(); i > 0; --i) {
    const char c = path[i - 1];
    if (IsSep(style, c) || (style == PathStyle::Windows && c == ':')) return i - 1;
  }
  return std::string_view::npos;
}

std::string ExtractFilePath(PathStyle style, std::string_view path) {
  const std::size_t at = LastDelimiter(style, path);
  return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

std::string ExtractFileName(PathStyle style, std::string_view path) {
  const std::size_t at = LastDelimiter(style, path);
  return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string NormalizePath(PathStyle style, std::string_view path, std::string_view base) {
  std::string joined;
  const std::size_t pathRoot = RootLength(style, path);
  if (pathRoot == 0) {
    joined = IncludeTrailingPathDelimiter(style, base) + std::string(path);
  } else if (style == PathStyle::Windows && pathRoot == 1) {
    // "\x": the root of the base's drive.
    joined = std::string(base.substr(0, RootLength(style, base))) + std::string(path.substr(1));
  } else {
    joined = std::string(path);
  }
  // Measured again because the root may have come from base.
  const std::size_t rootLen = RootLength(style, joined);
  std::string root = joined.substr(0, rootLen);
  // "C:x" is not joined to base; it becomes "C:\x".
  if (style == PathStyle::Windows && rootLen == 2) root.push_back('\\');
  const bool trailing = joined.size() > rootLen && IsSep(style, joined.back());

  // The parts are views into joined, which must stay unchanged until result is built.
  std::vector<std::string_view> parts;
  std::string_view rest = std::string_view(joined).substr(rootLen);
  while (!rest.empty()) {
    std::size_t at = 0;
    while (at < rest.size() && !IsSep(style, rest[at])) ++at;
    const std::string_view part = rest.substr(0, at);
    rest.remove_prefix(at < rest.size() ? at + 1 : at);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // With nothing left to pop, ".." is dropped: "/../a" gives "/a", and "/a/b/../c/" gives
      // "/a/c/".
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string result = root;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) result.push_back(Separator(style));
    result.append(parts[i]);
  }
  // With no parts the result is the root, which already ends in its separator.
  if (trailing && !parts.empty()) result.push_back(Separator(style));
  return result;
}

std::string GetLastFolderName(PathStyle style, std::string_view path, const FolderTest& isFolder) {
  if (IsBlank(path)) return {};
  // A drive root has no folder name, so its letter serves: "C:\" gives "C".
  if (style == PathStyle::Windows && path.size() <= 3 && path.find(':') != std::string_view::npos) {
    return std::string(path.substr(0, 1));
  }
  std::string w(path);
  if (IsSep(style, w.back())) w.pop_back();
  // What is not an existing folder is taken for a file, and its parent is named instead:
  // "/s/a/x.htm" gives "a".
  if (!isFolder(w)) w = ExcludeTrailingPathDelimiter(style, ExtractFilePath(style, w));
  const std::size_t at = w.rfind(Separator(style));
  return at == std::string::npos ? std::string() : w.substr(at + 1);
}

static std::string FullPathRule(PathStyle style, const OutputSettings& settings, std::string p) {
  if (style == PathStyle::Windows) {
    const std::size_t drive = p.find(":\\");
    if (drive != std::string::npos) p.erase(0, drive + 2);
  } else if (!p.empty() && p[0] == '/') {
    p.erase(0, 1);
  }
  // Trimming serves the test only; the path appended below keeps its blanks. "/home/u/" under
  // "/out/" becomes "/out/home/u/", while a page in the root goes straight into the target.
  const std::string_view left = TrimBlanks(p);
  if (left.empty() || (left.size() == 1 && IsSep(style, left[0]))) return settings.targetPath;
  return settings.targetPath + p;
}

std::optional<OutputName> DeriveOutputName(PathStyle style, const OutputSettings& settings,
                                           std::string_view file, const FolderTest& isFolder) {
  if (settings.saveToSameDir) return OutputName{{}, std::string(file)};
  std::string p = ExtractFilePath(style, file);
  const std::string& target = settings.targetPath;
  // The root's trailing separator keeps "/u/site/" from matching "/u/site2/"; an empty root
  // matches every folder.
  if (settings.byFolder) {
    // The source root must begin the file's folder; found elsewhere in it, the
    // cut below would mangle the path.
    if (p.compare(0, settings.sourcePath.size(), settings.sourcePath) != 0) return std::nullopt;
    if (settings.structureMode == 0) {
      p = FullPathRule(style, settings, p);
    } else {
      // With root "/u/site/" and target "/out/", the folder "/u/site/a/" is cut to "a/" and
      // becomes "/out/site/a/".
      p.erase(0, settings.sourcePath.size());
      const std::string n = GetLastFolderName(style, settings.sourcePath, isFolder);
      if (!IsBlank(n)) {
        p = IncludeTrailingPathDelimiter(style, target + n) + p;
      } else {
        // A source root of "/" yields no name, so the tree goes directly below the target.
        p = target + p;
      }
    }
  } else {
    switch (settings.structureMode) {
      case 0:
        p = FullPathRule(style, settings, p);
        break;
      case 1: {
        const std::string n = GetLastFolderName(style, p, isFolder);
        p = IsBlank(n) ? target : target + n + Separator(style);
        break;
      }
      case 2:
        p = target;
        break;
      // Other modes leave p as the page's own folder, so the output name is the source's.
      default:
        break;
    }
  }
  OutputName out;
  out.file = IncludeTrailingPathDelimiter(style, p) + ExtractFileName(style, file);
  out.folder = p;
  return out;
}

}  // namespace quillmere
