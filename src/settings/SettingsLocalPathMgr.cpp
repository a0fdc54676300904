/*
 * Finds and creates the folder in which a named program keeps its settings. GetSettingsFolder
 * passes the configuration folder and the home folder to MakeSettingsFolder, which uses the second
 * when the first is not a directory. Paths travel without a trailing separator until the final
 * result, which has one so that a file name can be appended directly.
 */
#include "settings/SettingsLocalPathMgr.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quillmere {
namespace {

namespace fs = std::filesystem;

// Stops at one character, so the root folder "/" survives while "/home/a//" becomes "/home/a".
std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string EnvironmentPath(const char* name) {
  // getenv returns null for an unset variable, from which a string must not be built.
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

std::string GetHomeFolder() {
  std::string home = EnvironmentPath("HOME");
  if (home.empty()) {
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) home = entry->pw_dir;
  }
  return WithoutTrailingSeparator(home);
}

std::string GetLocalAppDataFolder(bool create) {
  // Relative values of the variable are to be ignored.
  std::string folder = EnvironmentPath("XDG_CONFIG_HOME");
  // The front() test relies on the empty test before it.
  if (folder.empty() || folder.front() != '/') {
    const std::string home = GetHomeFolder();
    folder = home.empty() ? std::string() : home + "/.config";
  }
  folder = WithoutTrailingSeparator(folder);
  if (create && !folder.empty()) {
    std::error_code ec;
    // Errors go to ec and are dropped; MakeSettingsFolder notices a missing folder through
    // IsDirectory.
    fs::create_directories(folder, ec);
  }
  return folder;
}

std::string MakeSettingsFolder(std::string_view name, const std::string& base,
                               const std::string& fallbackBase) {
  const std::string reduced = fs::path(std::string(name)).stem().string();
  const std::string root = IsDirectory(base) ? base : fallbackBase;
  std::string folder = root;
  // A root of "/" already ends in a separator and gets no second one.
  if (folder.empty() || folder.back() != '/') folder += '/';
  folder += "LMS/" + reduced;
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder + '/';
}

std::string GetSettingsFolder(std::string_view name) {
  // A fresh account may not have its config folder yet: make it rather than
  // fall back to the home folder at once.
  return MakeSettingsFolder(name, GetLocalAppDataFolder(true), GetHomeFolder());
}

}  // namespace quillmere
