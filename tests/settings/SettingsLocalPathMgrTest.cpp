/*
 * Checks the settings path functions against a temporary home: the folder they return, the levels
 * they create, and the fallback when the config folder cannot be made. The fixture resets HOME and
 * XDG_CONFIG_HOME for each test, so a test can overwrite them without affecting the next one.
 */
#include "settings/SettingsLocalPathMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TempSettingsHome.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;
using SettingsLocalPathMgrTest = testing::TempSettingsHome;

TEST_F(SettingsLocalPathMgrTest, FirstCallMakesEveryLevelUnderTheConfigFolder) {
  // SetUp creates Home only; without this check the test could pass on a config folder that
  // already existed.
  ASSERT_FALSE(fs::exists(Config));
  const std::string folder = GetSettingsFolder("Quillmere");
  EXPECT_EQ(folder, Config + "/LMS/Quillmere/");
  EXPECT_TRUE(fs::is_directory(folder));
  // A second call finds the same folder.
  EXPECT_EQ(GetSettingsFolder("Quillmere"), folder);
}

TEST_F(SettingsLocalPathMgrTest, NameIsReducedToItsFileNameWithoutExtension) {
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
  // EXPECT_EQ lets the loop go on after a mismatch, and the streamed name tells which case failed.
  for (const auto& c : cases)
    EXPECT_EQ(GetSettingsFolder(c.given), Config + "/LMS/" + c.folder + "/") << c.name;
}

TEST_F(SettingsLocalPathMgrTest, ConfigFolderComesFromTheEnvironment) {
  struct Case {
    const char* name;
    const char* xdg;  // nullptr: unset
    std::string expected;
  };
  const Case cases[] = {
      {"absolute XDG_CONFIG_HOME", "/some/where/", "/some/where"},
      {"relative XDG_CONFIG_HOME is ignored", "relative/dir", Home + "/.config"},
      {"empty XDG_CONFIG_HOME", "", Home + "/.config"},
      {"no XDG_CONFIG_HOME", nullptr, Home + "/.config"},
  };
  for (const auto& c : cases) {
    // A null pointer removes the variable, while "" leaves it set but empty; both are expected to
    // give Home + "/.config".
    if (c.xdg)
      ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(GetLocalAppDataFolder(false), c.expected) << c.name;
  }
}

TEST_F(SettingsLocalPathMgrTest, UnusableConfigFolderFallsBackToHome) {
  // A file where the config folder should be: it can be neither used nor made.
  WriteAll(Home + "/blocked", "not a folder");
  ::setenv("XDG_CONFIG_HOME", (Home + "/blocked/config").c_str(), 1);
  const std::string folder = GetSettingsFolder("Quillmere");
  EXPECT_EQ(folder, Home + "/LMS/Quillmere/");
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(SettingsLocalPathMgrTest, FolderThatCannotBeMadeIsStillNamed) {
  WriteAll(Home + "/base/LMS", "a file in the way");
  // WriteAll has made base itself, so LMS is the only obstacle. The returned path is the same one
  // that success would give.
  EXPECT_EQ(MakeSettingsFolder("Quillmere", Home + "/base", Home), Home + "/base/LMS/Quillmere/");
  EXPECT_FALSE(fs::exists(Home + "/base/LMS/Quillmere"));
}

}  // namespace
}  // namespace quillmere
