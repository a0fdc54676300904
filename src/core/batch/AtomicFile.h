#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace quillmere {

// How AtomicFile treats what it finds at the name.
struct WriteRules {
  // A symbolic link at the name: true, its target is replaced and the link
  // kept; false, nothing is written (error FileError::OutputIsLink).
  bool followLinks = true;
  // A file without any write bit: true, it is replaced and gets its owner's
  // write bit; false, nothing is written (error FileError::ReadOnly).
  bool replaceReadOnly = true;
  // The written file takes this file's permission bits and, where permitted,
  // its owner and group, and with keepTimes its access and modification
  // times, instead of those of the file it replaces.
  const struct stat* like = nullptr;
  bool keepTimes = false;
  // A new file is made with these permission bits less the umask (a copy
  // keeps its source's execute bits and privacy, as cp does).
  mode_t newMode = 0666;
  // The file read before: the name (after a link) must still hold it, the
  // same file unchanged, when it is replaced; a file replaced, changed or
  // taken away meanwhile is left alone (error FileError::ChangedMeanwhile).
  const struct stat* expected = nullptr;
  // Replacing a file that exists: called once the successor is whole on
  // disk, just before it takes the name; an error leaves the file as it was.
  std::function<std::error_code()> beforeReplacing;
};

// Writes the whole content into fd from its start; may be called again on a
// fresh file when the first could not be given its name.
using FileFiller = std::function<std::error_code(int fd)>;

// Writes files so that no reader, failure or kill ever sees part of them
// under their name: the bytes go to a nameless (or hidden temporary) file in
// the same folder, are flushed, and only then take the name. A replaced file
// keeps its owner and group (where the system permits) and its permission
// bits; a new one gets WriteRules::newMode less the umask. Every step is taken
// relative to the folder opened first, so a path of any length can be
// written and a folder renamed meanwhile is still the one written to.
class AtomicFile {
 public:
  static std::error_code write(const std::string& path, std::string_view bytes,
                               const WriteRules& rules = {});
  // The same for content made while it is written, too large to be held
  // whole. An error from fill leaves nothing under the name.
  static std::error_code write(const std::string& path, const FileFiller& fill,
                               const WriteRules& rules = {});

  // The same with path's folder already open (O_PATH) as folder, so that
  // pages written one after another into one folder need not open it each.
  static std::error_code write(int folder, const std::string& path, std::string_view bytes,
                               const WriteRules& rules = {});

  // Makes path a symbolic link to target the same way: the link is made
  // under a temporary name and renamed over path, so a link already at path
  // is replaced, never followed.
  static std::error_code writeLink(const std::string& path, const std::string& target);
  // Makes path another name of the file existing the same way, replacing
  // whatever path was.
  static std::error_code writeHardLink(const std::string& path, const std::string& existing);

  // Temporary files are named with this prefix and suffix, so they never
  // look like pages and can be found again.
  static constexpr const char* kTempPrefix = ".quillmere-";
  static constexpr const char* kTempSuffix = ".tmp";

 private:
  static std::error_code writeIn(int folder, const std::string& path, const FileFiller& fill,
                                 const WriteRules& rules);
};

}  // namespace quillmere
