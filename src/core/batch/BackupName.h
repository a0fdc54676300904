#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillmere {

// How the original of a page rewritten in place is kept, as GNU cp, mv and
// install keep the files they replace.
enum class BackupControl {
  None,      // no backup
  Simple,    // NAME + suffix, replacing an older one
  Numbered,  // NAME.~N~, one more than the highest there
  Existing,  // numbered where NAME already has numbered backups, else simple
};

// The name of the next backup of file: file + suffix, or file.~N~ with N
// one more than the highest numbered backup of file in its folder.
std::string backupName(const std::string& file, BackupControl control, const std::string& suffix);

// Why a suffix cannot name backups: a backup must never be taken for a page
// by a later run, nor land in another folder.
enum class BackupSuffixProblem {
  Empty,          // the backup would be the page itself
  Slash,          // it names a path, not a file
  NamedLikePage,  // NAME + suffix ends like a page (pageExtensions)
};
std::optional<BackupSuffixProblem> checkBackupSuffix(
    const std::string& suffix, const std::vector<std::string>& pageExtensions);

}  // namespace quillmere
