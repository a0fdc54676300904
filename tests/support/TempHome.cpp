/*
 * Swaps two environment variables of the whole process while an object lives. The initialiser list
 * saves the old values before the body overwrites them.
 */
#include "support/TempHome.h"

#include <cstdlib>
#include <filesystem>

namespace quillmere::test {

namespace {

// Unset gives nullopt and empty gives an empty string, so restore can tell them apart.
std::optional<std::string> variable(const char* name) {
  if (const char* value = std::getenv(name)) return std::string(value);
  return std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& value) {
  if (value)
    ::setenv(name, value->c_str(), 1);
  else
    ::unsetenv(name);
}

}  // namespace

TempHome::TempHome()
    : m_home(m_tree.path("home")),
      m_config(m_home + "/.config"),
      m_oldHome(variable("HOME")),
      m_oldConfig(variable("XDG_CONFIG_HOME")) {
  // Only the home folder is made; m_config is just a name here.
  std::filesystem::create_directories(m_home);
  ::setenv("HOME", m_home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
}

TempHome::~TempHome() {
  restore("HOME", m_oldHome);
  restore("XDG_CONFIG_HOME", m_oldConfig);
}

}  // namespace quillmere::test
