#pragma once

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace quillmere {

// Reading page files and making output folders.

// True when path names a folder (after following symbolic links).
bool isFolder(const std::string& path);

// The room ReadPageFile gives a page of size bytes: enough for lone line
// breaks to become CR LF without moving it.
std::size_t pageRoom(std::size_t size);

// Reads the whole file into bytes, replacing what they held and reusing
// their room. Refuses anything but a regular file, without blocking on a FIFO
// or device. The text gets room to widen its line breaks in place. read,
// when given, receives what the file read was (its identity, mode, times).
std::error_code readPageFile(const std::string& path, std::string& bytes,
                             struct stat* read = nullptr);

// The mode a folder made by MakeFolders gets, asked with the folder's path;
// nothing: 0777 less the umask.
using FolderMode = std::function<std::optional<mode_t>(const std::string& folder)>;

// Creates the folder and every missing folder above it, at any depth.
// made, when given, is told of each folder made.
std::error_code makeFolders(const std::string& path, const FolderMode& modeOf = {},
                            const std::function<void(const std::string&)>& made = {});

// The first folder of an absolute path that is not an existing folder: the
// one MakeFolders could not make when it failed (the path itself when all
// those above it exist).
std::string firstMissingFolder(const std::string& path);

}  // namespace quillmere
