#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere {

// Output names are derived by the same rules for Windows paths (backslash,
// drive prefix such as C:\) and POSIX paths ('/', the root standing in for the
// drive prefix). Runs use the native style; tests check both.
enum class PathStyle { Windows, Posix };

PathStyle NativePathStyle();
char Separator(PathStyle style);

// Blank: empty or made only of bytes 0 to 32.
bool IsBlank(std::string_view text);
std::string_view TrimBlanks(std::string_view text);

std::string IncludeTrailingPathDelimiter(PathStyle style, std::string_view path);
std::string ExcludeTrailingPathDelimiter(PathStyle style, std::string_view path);
// Everything up to and including the last separator (or, in Windows style,
// drive colon); empty when there is none.
std::string ExtractFilePath(PathStyle style, std::string_view path);
std::string ExtractFileName(PathStyle style, std::string_view path);

// Made absolute against base (itself absolute) and with "." and ".." resolved
// as text; ".." never climbs above the root. Repeated separators collapse.
std::string NormalizePath(PathStyle style, std::string_view path, std::string_view base);

using FolderTest = std::function<bool(const std::string&)>;

// The name of the path's last folder; isFolder tells whether a path (without
// its trailing separator) names an existing folder.
std::string GetLastFolderName(PathStyle style, std::string_view path, const FolderTest& isFolder);

struct OutputSettings {
  bool saveToSameDir = false;
  bool byFolder = true;
  std::uint8_t structureMode = 0;
  std::string sourcePath;  // with its trailing separator unless blank
  std::string targetPath;  // with its trailing separator unless blank
};

struct OutputName {
  std::string folder;  // the folder to create; empty when writing over the source
  std::string file;
};

// The output file of source file `file`, or nothing when a folder run passes
// over a file outside its source root.
std::optional<OutputName> DeriveOutputName(PathStyle style, const OutputSettings& settings,
                                           std::string_view file, const FolderTest& isFolder);

}  // namespace quillmere
