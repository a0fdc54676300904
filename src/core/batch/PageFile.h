#pragma once

#include <string>
#include <system_error>

namespace quillmere {

// Reading page files and making output folders.

// True when path names a folder (after following symbolic links).
bool IsFolder(const std::string& path);

// Reads the whole file into bytes, replacing what they held and reusing
// their room. Refuses anything but a regular file, without blocking on a FIFO
// or device. The text gets room to widen its line breaks in place.
std::error_code ReadPageFile(const std::string& path, std::string& bytes);

// Creates the folder and every missing folder above it.
std::error_code MakeFolders(const std::string& path);

// The first folder of an absolute path that is not an existing folder: the
// one MakeFolders could not make when it failed (the path itself when all
// those above it exist).
std::string FirstMissingFolder(const std::string& path);

}  // namespace quillmere
