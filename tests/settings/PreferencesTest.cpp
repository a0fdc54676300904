#include "settings/Preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "settings/IniFile.h"
#include "support/Files.h"
#include "support/TempHome.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

using test::readFile;
using test::writeFile;

// GoogleTest builds a new fixture object for each test, so each one gets its own m_home and no
// settings carry over.
class PreferencesTest : public ::testing::Test {
 protected:
  std::string folder() const { return m_home.config() + "/LMS/Quillmere/"; }
  std::string file() const { return folder() + "quillmere.ini"; }
  static constexpr const char* kExe = "/usr/bin/quillmere";
  test::TempHome m_home;
};

using Values = PreferenceValues;

}  // namespace

// Stands outside the unnamed namespace because GoogleTest looks it up in the namespace of
// PreferenceValues itself and would not find it in a nested unnamed one.
void PrintTo(const PreferenceValues& v, std::ostream* os) {
  *os << "{" << v.languageId << "," << v.processMethod << "," << v.rebuildFolderStructure << ","
      << v.saveToSameFolder << "," << v.removeMethod << ",\"" << v.targetFolder << "\","
      << v.keepLineBreaks << "}";
}

namespace {

// CR LF by default: the window wrote nothing else before it had the choice.
// No backups, and "~" should they be asked for: the command line's defaults.
const Values kDefaults = [] {
  Values values{0, 0, true, true, 0, "", false};
  values.backupSuffix = "~";
  return values;
}();

TEST_F(PreferencesTest, FirstStartMakesTheFoldersAndFirstSaveWritesAllKeysInOrder) {
  Preferences prefs(kExe);
  EXPECT_TRUE(fs::is_directory(folder()));
  EXPECT_EQ(prefs.folder(), folder());
  EXPECT_EQ(prefs.fileName(), file());
  EXPECT_FALSE(fs::exists(file()));

  prefs.load();
  EXPECT_EQ(prefs.values, kDefaults);

  prefs.save();
  EXPECT_EQ(
      readFile(file()),
      "[Preferences]\nLanguageID=0\nProcessMethod=0\nRebuildFolderStructure=1\n"
      "SaveTotheSameDir=1\nRemoveMethod=0\nUserDefinedTargetPath=\n"
      "KeepOriginalLineBreaks=0\nSealing=none\nProtectStyles=all\nWindowWidth=0\nWindowHeight=0\n"
      "Backup=none\nBackupSuffix=~\n");
}

TEST_F(PreferencesTest, SettingsFileIsNamedAfterTheExecutable) {
  struct Case {
    const char* name;
    const char* exe;
    const char* file;
  };
  // The extension is cut from the file name and the case of the letters kept:
  // "/opt/tools/Quillmere.bin" gives "Quillmere.ini".
  const Case cases[] = {
      {"no extension", "/usr/bin/quillmere", "quillmere.ini"},
      {"extension replaced", "/opt/tools/Quillmere.bin", "Quillmere.ini"},
      {"another program name, same folder", "/opt/x/renamed-tool", "renamed-tool.ini"},
  };
  for (const auto& c : cases) {
    const Preferences prefs(c.exe);
    EXPECT_EQ(prefs.fileName(), folder() + c.file) << c.name;
  }
}

TEST_F(PreferencesTest, LoadReadsEachKeyWithTheCurrentValueAsDefault) {
  struct Case {
    const char* name;
    const char* file;
    Values start;  // set before Load
    Values expected;
  };
  // Opposite to the defaults in every flag and different in every other field, so it shows whether
  // a key that is absent kept the current value or fell back to a default.
  const Values custom{3, 1, false, false, 2, "/out", true};
  // A key that is missing, empty or not a number leaves the value from before the load. The file
  // without KeepOriginalLineBreaks ends with false only because it starts from the defaults; the
  // "abc" case that starts from custom keeps true.
  const Case cases[] = {
      {"every key stored",
       "[Preferences]\nLanguageID=2\nProcessMethod=1\nRebuildFolderStructure=0\n"
       "SaveTotheSameDir=0\nRemoveMethod=3\nUserDefinedTargetPath=/srv/Out dir/\n"
       "KeepOriginalLineBreaks=1\n",
       kDefaults,
       {2, 1, false, false, 3, "/srv/Out dir/", true}},
      {"a file of an older version lacks the line breaks: CR LF",
       "[Preferences]\nLanguageID=2\nProcessMethod=1\nRebuildFolderStructure=0\n"
       "SaveTotheSameDir=0\nRemoveMethod=3\nUserDefinedTargetPath=/o\n",
       kDefaults,
       {2, 1, false, false, 3, "/o", false}},
      {"line breaks 0 is CR LF",
       "[Preferences]\nKeepOriginalLineBreaks=0\n",
       custom,
       {3, 1, false, false, 2, "/out", false}},
      {"line breaks keep is no number: the default stays",
       "[Preferences]\nKeepOriginalLineBreaks=keep\n", kDefaults, kDefaults},
      {"line breaks left empty: the default stays", "[Preferences]\nKeepOriginalLineBreaks=\n",
       kDefaults, kDefaults},
      {"abc keeps the current value", "[Preferences]\nProcessMethod=abc\n", kDefaults, kDefaults},
      {"abc keeps a non-default current value", "[Preferences]\nProcessMethod=abc\n", custom,
       custom},
      {"hex value",
       "[Preferences]\nRemoveMethod=0x2\n",
       kDefaults,
       {0, 0, true, true, 2, "", false}},
      {"boolean 2 is true",
       "[Preferences]\nRebuildFolderStructure=2\n",
       custom,
       {3, 1, true, false, 2, "/out", true}},
      {"boolean 0 is false",
       "[Preferences]\nRebuildFolderStructure=0\n",
       kDefaults,
       {0, 0, false, true, 0, "", false}},
      {"boolean yes keeps the current value", "[Preferences]\nRebuildFolderStructure=yes\n", custom,
       custom},
      {"missing LanguageID keeps the current value",
       "[Preferences]\nProcessMethod=1\nRebuildFolderStructure=0\nSaveTotheSameDir=0\n"
       "RemoveMethod=1\nUserDefinedTargetPath=/x\n",
       kDefaults,
       {0, 1, false, false, 1, "/x", false}},
      {"out-of-range values are kept",
       "[Preferences]\nRemoveMethod=7\nProcessMethod=-1\nLanguageID=9\n",
       kDefaults,
       {9, -1, true, true, 7, "", false}},
      {"keys of another section are not read", "[Other]\nLanguageID=2\n", kDefaults, kDefaults},
      {"names ignore case",
       "[PREFERENCES]\nlanguageid=1\n",
       kDefaults,
       {1, 0, true, true, 0, "", false}},
      {"destination kept as stored, blanks and all",
       "[Preferences]\nUserDefinedTargetPath=\" /srv/pages \"\n",
       kDefaults,
       {0, 0, true, true, 0, " /srv/pages ", false}},
  };
  for (const auto& c : cases) {
    // Each case brings its complete file text, so nothing depends on the case before.
    writeFile(file(), c.file);
    Preferences prefs(kExe);
    // Assigned after construction and before load(), because load() uses these values for the keys
    // it cannot read.
    prefs.values = c.start;
    prefs.load();
    EXPECT_EQ(prefs.values, c.expected) << c.name;
  }
}

TEST_F(PreferencesTest, SaveReadsBackAndResetGivesTheDefaults) {
  Preferences prefs(kExe);
  // All seven differ from the defaults, so a value that save() left out would come back as its
  // default in the second object and fail the comparison.
  prefs.values = {2, 1, false, false, 3, "/home/u/Clean pages/", true};
  const Values saved = prefs.values;
  EXPECT_FALSE(fs::exists(file())) << "only save() writes";
  prefs.save();

  // Starts from the defaults and knows nothing of the first object, so what it loads has to come
  // from the file.
  Preferences other(kExe);
  other.load();
  EXPECT_EQ(other.values, saved);

  other.resetToDefaults();
  EXPECT_EQ(other.values, kDefaults);
  // Resetting replaces the values but keeps the file name, so the object still belongs to the same
  // file.
  EXPECT_EQ(other.fileName(), file());
}

TEST_F(PreferencesTest, ChangingOneSettingKeepsTheRestOfTheFile) {
  writeFile(file(),
            "; written by hand\n[Window]\nLeft=10\n\n[Preferences]\nRemoveMethod=2\n"
            "Unknown=keep me\nUserDefinedTargetPath=/srv/out\n\n[Later]\nX=1\n");
  // The way the language menu stores a choice: load, set one value, save.
  Preferences prefs(kExe);
  prefs.load();
  prefs.values.languageId = 3;
  prefs.save();
  EXPECT_EQ(readFile(file()),
            "; written by hand\n[Window]\nLeft=10\n\n[Preferences]\nRemoveMethod=2\n"
            "Unknown=keep me\nUserDefinedTargetPath=/srv/out\nLanguageID=3\nProcessMethod=0\n"
            "RebuildFolderStructure=1\nSaveTotheSameDir=1\nKeepOriginalLineBreaks=0\nSealing="
            "none\nProtectStyles=all\nWindowWidth=0\n"
            "WindowHeight=0\nBackup=none\nBackupSuffix=~\n\n"
            "[Later]\nX=1\n");
}

// Sealing and style protection are stored by the command line's words; off
// and every style block when the file has no word the program knows.
TEST_F(PreferencesTest, SealingAndStyleProtectionAreStoredByName) {
  struct Case {
    const char* name;
    const char* file;
    Sealing sealing;
    StyleProtection styles;
  };
  const Case cases[] = {
      {"a file of an older version: off, every style block", "[Preferences]\nLanguageID=1\n",
       Sealing::None, StyleProtection::AllBlocks},
      {"sealed, head", "[Preferences]\nSealing=sealed\nProtectStyles=head\n", Sealing::Sealed,
       StyleProtection::FirstInHead},
      {"offline", "[Preferences]\nSealing=offline\n", Sealing::Offline, StyleProtection::AllBlocks},
      {"unknown words keep the defaults", "[Preferences]\nSealing=2\nProtectStyles=first\n",
       Sealing::None, StyleProtection::AllBlocks},
  };
  for (const Case& c : cases) {
    writeFile(file(), c.file);
    Preferences prefs(kExe);
    prefs.load();
    EXPECT_EQ(prefs.values.sealing, c.sealing) << c.name;
    EXPECT_EQ(prefs.values.styles, c.styles) << c.name;
    // Saved and read again: the same values.
    prefs.save();
    Preferences again(kExe);
    again.load();
    EXPECT_EQ(again.values, prefs.values) << c.name;
  }
  Preferences prefs(kExe);
  prefs.values.sealing = Sealing::Offline;
  prefs.values.styles = StyleProtection::FirstInHead;
  prefs.save();
  const std::string saved = readFile(file());
  EXPECT_NE(saved.find("Sealing=offline\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("ProtectStyles=head\n"), std::string::npos) << saved;
}

// Backups are stored by the words of the command line's --backup; a word the
// program does not know leaves none.
TEST_F(PreferencesTest, BackupsAreStoredByTheCommandLinesWords) {
  struct Case {
    const char* name;
    const char* file;
    BackupControl backups;
    const char* suffix;
  };
  const Case cases[] = {
      {"a file of an older version: none, ~", "[Preferences]\nLanguageID=1\n", BackupControl::None,
       "~"},
      {"simple with its suffix", "[Preferences]\nBackup=simple\nBackupSuffix=.orig\n",
       BackupControl::Simple, ".orig"},
      {"numbered", "[Preferences]\nBackup=numbered\n", BackupControl::Numbered, "~"},
      {"existing", "[Preferences]\nBackup=existing\n", BackupControl::Existing, "~"},
      {"the command line's abbreviations are not stored words", "[Preferences]\nBackup=t\n",
       BackupControl::None, "~"},
  };
  for (const Case& c : cases) {
    writeFile(file(), c.file);
    Preferences prefs(kExe);
    prefs.load();
    EXPECT_EQ(prefs.values.backups, c.backups) << c.name;
    EXPECT_EQ(prefs.values.backupSuffix, c.suffix) << c.name;
    prefs.save();
    Preferences again(kExe);
    again.load();
    EXPECT_EQ(again.values, prefs.values) << c.name;
  }
}

TEST_F(PreferencesTest, ReadOnlyFileRaisesAndKeepsFileAndMemory) {
  const std::string before = "[Preferences]\nLanguageID=1\n";
  writeFile(file(), before);
  // Stops the test if the permissions cannot be changed, because the save below is expected to
  // fail for that reason.
  ASSERT_EQ(::chmod(file().c_str(), 0444), 0);
  Preferences prefs(kExe);
  prefs.values.languageId = 2;
  prefs.values.targetFolder = "/x";
  try {
    prefs.save();
    // Reached only when save() returns normally; it ends the test at once, as the checks below
    // assume a failed save.
    FAIL() << "no error";
  } catch (const IniWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + file());
  }
  EXPECT_EQ(readFile(file()), before);
  // The values assigned before the failed save are still in memory, so the user's choice is not
  // lost with the error.
  EXPECT_EQ(prefs.values.languageId, 2);
  EXPECT_EQ(prefs.values.targetFolder, "/x");
}

TEST_F(PreferencesTest, BlankFileNameLoadsAndSavesNothing) {
  Preferences prefs(kExe);
  // Replaces the name derived from the program's path; a name made only of blanks switches both
  // loading and saving off.
  prefs.setFileName("  ");
  prefs.values.removeMethod = 3;
  prefs.load();
  // Still 3, not the default 0: loading without a file name leaves the values alone instead of
  // resetting them.
  EXPECT_EQ(prefs.values.removeMethod, 3);
  // Having no file name is not treated as a write error, so save() returns without raising
  // IniWriteError.
  EXPECT_NO_THROW(prefs.save());
  // The name derived at construction must not be used as a fallback either.
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_FALSE(fs::exists("  "));
}

}  // namespace
}  // namespace quillmere
