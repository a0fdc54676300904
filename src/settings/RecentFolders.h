#pragma once

#include <string>
#include <vector>

namespace quillmere {

// The source and destination folders of the last runs, most recent first,
// no folder twice, at most kMostRecentFolders of each; the first of each is
// the folder the window opens with. They live in the settings file beside
// the preferences, in sections of their own ("RecentSourceFolders" and
// "RecentTargetFolders", keys Folder1, Folder2, ...), so a file without them
// reads as before.
struct RecentFolders {
  static constexpr std::size_t kMostRecentFolders = 5;

  std::vector<std::string> sources;
  std::vector<std::string> targets;

  // Puts folder first in the list, dropping an earlier place of it and the
  // oldest beyond the limit; a blank folder changes nothing.
  static void remember(std::vector<std::string>& list, const std::string& folder);

  // From the settings file iniFile; a missing file or section is empty.
  void load(const std::string& iniFile);
  // Into the settings file, keeping its other lines; throws IniWriteError.
  void save(const std::string& iniFile) const;

  bool operator==(const RecentFolders&) const = default;
};

}  // namespace quillmere
