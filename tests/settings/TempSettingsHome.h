/*
 * Fixture that gives each test its own home folder. SetUp saves the two variables before
 * overwriting them and TearDown restores them; the temporary tree goes later, with the fixture
 * object. A derived fixture that overrides either method has to call the one here.
 */
#pragma once

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace quillmere::testing {

// Points HOME and XDG_CONFIG_HOME at a fresh temporary tree for one test and
// puts the old values back afterwards, so no test sees the user's settings.
class TempSettingsHome : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Root.isValid());
    Home = Root.filePath("home").toStdString();
    Config = Home + "/.config";
    // Config is left unmade, so tests can check that the code under test creates it.
    std::filesystem::create_directories(Home);
    // Saving has to come before the setenv calls, or TearDown would restore the temporary paths.
    Save("HOME", OldHome);
    Save("XDG_CONFIG_HOME", OldConfig);
    ::setenv("HOME", Home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", Config.c_str(), 1);
  }
  void TearDown() override {
    Restore("HOME", OldHome);
    Restore("XDG_CONFIG_HOME", OldConfig);
  }

  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteAll(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  QTemporaryDir Root;
  std::string Home;
  std::string Config;

 private:
  static void Save(const char* name, std::optional<std::string>& into) {
    // An unset variable leaves the optional empty, which Restore turns into unsetenv; one set to
    // "" comes back as set and empty.
    if (const char* value = std::getenv(name)) into = value;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  std::optional<std::string> OldHome;
  std::optional<std::string> OldConfig;
};

}  // namespace quillmere::testing
