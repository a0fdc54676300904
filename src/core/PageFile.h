#pragma once

#include <cstdint>
#include <string>

namespace quillmere {

// Reading and writing page files safely. Failures come back as the reason in
// the system's words; an empty reason means success.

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
std::string ReadPageFile(const std::string& path, std::string& bytes, FileIdentity& identity);

// True when path (links followed) names the file of identity.
bool IsSameFile(const std::string& path, const FileIdentity& identity);

// Writes bytes to path. A new file gets its name only once written whole; an
// existing one is replaced through a temporary file in the same folder,
// flushed and renamed over it, so a failed or interrupted write leaves the old
// file whole. A symbolic link is followed and its target replaced. The new file has
// default permissions, whatever those of the old one were.
std::string WritePageFile(const std::string& path, const std::string& bytes);

// Creates the folder and every missing folder above it; created tells whether
// the folder itself was made now (so it held nothing yet).
std::string ForceDirectories(const std::string& path, bool& created);

// Temporary files of WritePageFile are named with this prefix and suffix, so
// they never look like pages.
inline constexpr const char* kTempPrefix = ".quillmere-";
inline constexpr const char* kTempSuffix = ".tmp";

}  // namespace quillmere
