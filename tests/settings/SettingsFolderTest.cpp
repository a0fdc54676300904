/*
 * Checks which folder a program's settings go to: below the config folder when that can be used,
 * below the home folder otherwise. Each test starts from the fixture's temporary home, calls the
 * path functions, and compares the returned text and, in several tests, what exists on disk. Tests
 * may change XDG_CONFIG_HOME freely, because the fixture's m_home puts the old value back when it
 * is destroyed.
 */
#include "settings/SettingsFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/Files.h"
#include "support/TempHome.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;
class SettingsFolderTest : public ::testing::Test {
 protected:
  // Must stay the first member: the two strings below are initialised from it, in declaration
  // order.
  test::TempHome m_home;
  const std::string m_homeFolder = m_home.home();
  const std::string m_config = m_home.config();
};

TEST_F(SettingsFolderTest, FirstCallMakesEveryLevelUnderTheConfigFolder) {
  // The fixture makes the home folder but not .config, so the call below has to create the config
  // folder as well.
  ASSERT_FALSE(fs::exists(m_config));
  const std::string folder = settingsFolder("Quillmere");
  EXPECT_EQ(folder, m_config + "/LMS/Quillmere/");
  EXPECT_TRUE(fs::is_directory(folder));
  // A second call finds the same folder.
  EXPECT_EQ(settingsFolder("Quillmere"), folder);
}

TEST_F(SettingsFolderTest, NameIsReducedToItsFileNameWithoutExtension) {
  struct Case {
    const char* name;
    const char* given;
    const char* folder;
  };
  const Case cases[] = {
      {"plain name", "Quillmere", "Quillmere"},
      {"executable with extension", "Quillmere.exe", "Quillmere"},
      {"full path", "/opt/tools/Other.bin", "Other"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(settingsFolder(c.given), m_config + "/LMS/" + c.folder + "/") << c.name;
}

TEST_F(SettingsFolderTest, ConfigFolderComesFromTheEnvironment) {
  struct Case {
    const char* name;
    const char* xdg;  // nullptr: unset
    std::string expected;
  };
  const Case cases[] = {
      {"absolute XDG_CONFIG_HOME", "/some/where/", "/some/where"},
      {"relative XDG_CONFIG_HOME is ignored", "relative/dir", m_homeFolder + "/.config"},
      {"empty XDG_CONFIG_HOME", "", m_homeFolder + "/.config"},
      {"no XDG_CONFIG_HOME", nullptr, m_homeFolder + "/.config"},
  };
  for (const auto& c : cases) {
    if (c.xdg)
      ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    // The expected text has no slash at its end: "/some/where/" gives "/some/where".
    EXPECT_EQ(localSettingsBase(false), c.expected) << c.name;
  }
}

TEST_F(SettingsFolderTest, UnusableConfigFolderFallsBackToHome) {
  // A file where the config folder should be: it can be neither used nor made.
  test::writeFile(m_homeFolder + "/blocked", "not a folder");
  ::setenv("XDG_CONFIG_HOME", (m_homeFolder + "/blocked/config").c_str(), 1);
  const std::string folder = settingsFolder("Quillmere");
  // In the fallback, LMS sits directly in the home folder, with no .config level.
  EXPECT_EQ(folder, m_homeFolder + "/LMS/Quillmere/");
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(SettingsFolderTest, FolderThatCannotBeMadeIsStillNamed) {
  test::writeFile(m_homeFolder + "/base/LMS", "a file in the way");
  EXPECT_EQ(makeSettingsFolder("Quillmere", m_homeFolder + "/base", m_homeFolder),
            m_homeFolder + "/base/LMS/Quillmere/");
  // A path that runs through a regular file counts as not found, so this yields false instead of
  // throwing.
  EXPECT_FALSE(fs::exists(m_homeFolder + "/base/LMS/Quillmere"));
}

}  // namespace
}  // namespace quillmere
