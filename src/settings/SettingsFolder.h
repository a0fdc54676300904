#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// The per-user folder that local settings live in: $XDG_CONFIG_HOME when it
// is an absolute path, else ~/.config. Without a trailing separator; with
// create set, the folder is made when missing.
std::string localSettingsBase(bool create);

// The user's home folder ($HOME, else the account's entry), without a
// trailing separator.
std::string homeFolder();

// The settings folder of a program: "LMS/<name>/" inside the local settings
// folder, or inside the home folder when that cannot be used. The name is
// reduced to its file-name part without extension. The folder is created;
// a failure to create it is ignored. Ends in a separator.
std::string settingsFolder(std::string_view name);

// The same with the two base folders given.
std::string makeSettingsFolder(std::string_view name, const std::string& base,
                               const std::string& fallbackBase);

}  // namespace quillmere
