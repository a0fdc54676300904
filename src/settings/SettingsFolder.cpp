/*
 * Works out the per-user folder for a program's settings and creates it. settingsFolder gets a
 * base from localSettingsBase and a fallback from homeFolder, and makeSettingsFolder picks one of
 * them and builds the path below it. The environment is read anew on each call, and failures to
 * create a folder are not reported.
 */
#include "settings/SettingsFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quillmere {
namespace {

namespace fs = std::filesystem;

// A lone "/" is kept, since stripping it would leave an empty path.
std::string withoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string environmentPath(const char* name) {
  // An unset variable and an empty one give the same result, so callers test only for empty.
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

bool isDirectory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

std::string homeFolder() {
  std::string home = environmentPath("HOME");
  if (home.empty()) {
    // pw_dir belongs to the C library and a later lookup may overwrite it, so it is copied at
    // once.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) home = entry->pw_dir;
  }
  return withoutTrailingSeparator(home);
}

std::string localSettingsBase(bool create) {
  // Relative values of the variable are to be ignored.
  std::string folder = environmentPath("XDG_CONFIG_HOME");
  if (folder.empty() || folder.front() != '/') {
    const std::string home = homeFolder();
    folder = home.empty() ? std::string() : home + "/.config";
  }
  folder = withoutTrailingSeparator(folder);
  if (create && !folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
  }
  return folder;
}

std::string makeSettingsFolder(std::string_view name, const std::string& base,
                               const std::string& fallbackBase) {
  // stem() takes off the folder and last extension: "bin/Tool.exe" gives "Tool".
  const std::string reduced = fs::path(std::string(name)).stem().string();
  // An empty base, or one that could not be created, fails this test and selects the fallback.
  const std::string root = isDirectory(base) ? base : fallbackBase;
  std::string folder = root;
  if (folder.empty() || folder.back() != '/') folder += '/';
  folder += "LMS/" + reduced;
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder + '/';
}

std::string settingsFolder(std::string_view name) {
  // A fresh account may not have its config folder yet: make it rather than
  // fall back to the home folder at once.
  return makeSettingsFolder(name, localSettingsBase(true), homeFolder());
}

}  // namespace quillmere
