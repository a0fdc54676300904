#pragma once

#include <optional>
#include <string>

#include "support/TempTree.h"

namespace quillmere::test {

// Points HOME and XDG_CONFIG_HOME at a fresh temporary tree for the life of
// the object and puts the old values back afterwards, so no test sees or
// changes the user's settings.
class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::string& home() const { return m_home; }
  const std::string& config() const { return m_config; }
  // The temporary tree that holds the home folder, for other files of a test.
  const TempTree& tree() const { return m_tree; }

 private:
  TempTree m_tree;
  std::string m_home;
  std::string m_config;
  std::optional<std::string> m_oldHome;
  std::optional<std::string> m_oldConfig;
};

}  // namespace quillmere::test
