#pragma once

#include <cstdint>
#include <string>
#include <system_error>

namespace quillmere {

// Reading page files and making output folders.

// True when path names a regular file (after following symbolic links).
bool IsRegularFile(const std::string& path);
bool IsFolder(const std::string& path);

// Which file a name led to, to tell later whether another name leads there.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// Reads the whole file and tells which file it read. Refuses anything but a
// regular file, without blocking on a FIFO or device. The text gets room to
// widen its line breaks in place.
std::error_code ReadPageFile(const std::string& path, std::string& bytes, FileIdentity& identity);

// True when path (links followed) names the file of identity.
bool IsSameFile(const std::string& path, const FileIdentity& identity);

// Creates the folder and every missing folder above it; created tells whether
// the folder itself was made now (so it held nothing yet).
std::error_code MakeFolders(const std::string& path, bool& created);

}  // namespace quillmere
