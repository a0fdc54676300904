#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/batch/BackupName.h"

namespace quillmere::cli {

// What -b, --backup[=CONTROL] and -S/--suffix ask for, as GNU cp, mv and
// install read them: the control from the option, else VERSION_CONTROL, else
// existing; the suffix from -S, else SIMPLE_BACKUP_SUFFIX, else "~". -S alone
// also asks for backups.
struct BackupRequest {
  bool asked = false;                  // -b or --backup without CONTROL
  std::optional<std::string> control;  // --backup=CONTROL
  std::optional<std::string> suffix;   // -S SUFFIX
};

struct BackupChoice {
  BackupControl control = BackupControl::None;
  std::string suffix = "~";
};

// The control a name stands for: none/off, numbered/t, existing/nil,
// simple/never, or an abbreviation of one that is not ambiguous.
std::optional<BackupControl> parseBackupControl(std::string_view name);

// Throws UsageError for a control or suffix that cannot be used: one that
// would make a backup's name end like a page's (pageExtensions).
BackupChoice chooseBackups(const BackupRequest& request,
                           const std::vector<std::string>& pageExtensions);

}  // namespace quillmere::cli
