#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quillmere {

// POSIX path helpers for deriving output names.

std::string includeTrailingSlash(std::string_view path);
std::string excludeTrailingSlash(std::string_view path);
// Everything up to and including the last '/'; empty when there is none.
std::string extractFilePath(std::string_view path);
std::string extractFileName(std::string_view path);

// The path made absolute against cwd (itself absolute), with repeated '/'
// and "." dropped. A ".." means the folder above the one the system reaches
// by the path before it: after a symbolic link to a folder, that is the
// folder above the link's target, as for `cat link/../x`. Everything else is
// kept as given, links included, so names of a linked folder stay as written.
std::string absolutePath(std::string_view path, std::string_view cwd);

using FolderTest = std::function<bool(const std::string&)>;

// The name of the path's last folder: for a path that does not name an
// existing folder, that of the folder above it. isFolder tells whether a path
// (without its trailing '/') names an existing folder.
std::string lastFolderName(std::string_view path, const FolderTest& isFolder);

}  // namespace quillmere
