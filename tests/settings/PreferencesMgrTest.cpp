/*
 * Checks how the preferences manager moves six settings between memory and an ini file. Building a
 * manager settles the folder and file name from the program's path; the setters then change memory
 * only, Load takes values from the file with the current ones as fallback, and Save writes all six
 * back. The tests write raw file text and compare whole files, so key order and untouched lines
 * count too. For values in memory they compare snapshots made by ValuesOf.
 */
#include "settings/PreferencesMgr.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "TempSettingsHome.h"
#include "settings/ProfileIni.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

class PreferencesMgrTest : public testing::TempSettingsHome {
 protected:
  // Ends with a slash, because it is compared as a whole with SettingsDir and file names are
  // appended to it directly.
  std::string Folder() const { return Config + "/LMS/Quillmere/"; }
  std::string File() const { return Folder() + "quillmere.ini"; }
  static constexpr const char* kExe = "/usr/bin/quillmere";
};

// The fields stand in the order of a first save, so the braced values in the cases below can be
// read against the file text.
struct Values {
  std::int32_t LanguageID, ProcessMethod;
  bool RebuildFolderStructure, SaveTotheSameDir;
  std::int32_t RemoveMethod;
  std::string UserDefinedTargetPath;
  bool operator==(const Values&) const = default;
};

// Copies the fields, so a snapshot keeps its values when the manager is later loaded, changed or
// reset.
Values ValuesOf(const TPreferencesMgr& p) {
  return {p.LanguageID,       p.ProcessMethod, p.RebuildFolderStructure,
          p.SaveTotheSameDir, p.RemoveMethod,  p.UserDefinedTargetPath};
}

// Makes a failed comparison readable, with flags as 0 or 1: the defaults print as {0,0,1,1,0,""}.
void PrintTo(const Values& v, std::ostream* os) {
  *os << "{" << v.LanguageID << "," << v.ProcessMethod << "," << v.RebuildFolderStructure << ","
      << v.SaveTotheSameDir << "," << v.RemoveMethod << ",\"" << v.UserDefinedTargetPath << "\"}";
}

const Values kDefaults{0, 0, true, true, 0, ""};

TEST_F(PreferencesMgrTest, FirstStartMakesTheFoldersAndFirstSaveWritesAllKeysInOrder) {
  TPreferencesMgr prefs(kExe);
  EXPECT_TRUE(fs::is_directory(Folder()));
  EXPECT_EQ(prefs.SettingsDir, Folder());
  EXPECT_EQ(prefs.IniFileName, File());
  // Building the manager makes the folders but not the file; that appears with the first Save.
  EXPECT_FALSE(fs::exists(File()));

  // With no file there is nothing to read, so the values set on construction have to survive.
  prefs.Load();
  EXPECT_EQ(ValuesOf(prefs), kDefaults);

  prefs.Save();
  // An empty path still gets its key, so the file lists all six settings after the first save.
  EXPECT_EQ(ReadAll(File()),
            "[Preferences]\nLanguageID=0\nProcessMethod=0\nRebuildFolderStructure=1\n"
            "SaveTotheSameDir=1\nRemoveMethod=0\nUserDefinedTargetPath=\n");
}

TEST_F(PreferencesMgrTest, SettingsFileIsNamedAfterTheExecutable) {
  struct Case {
    const char* name;
    const char* exe;
    const char* file;
  };
  // Only the last part of the program's path counts, with its extension replaced: "Quillmere.exe"
  // gives "Quillmere.ini". A renamed program gets its own file but shares the folder.
  const Case cases[] = {
      {"no extension", "/usr/bin/quillmere", "quillmere.ini"},
      {"extension replaced", "C:/Tools/Quillmere.exe", "Quillmere.ini"},
      {"another program name, same folder", "/opt/x/renamed-tool", "renamed-tool.ini"},
  };
  for (const auto& c : cases) {
    const TPreferencesMgr prefs(c.exe);
    EXPECT_EQ(prefs.IniFileName, Folder() + c.file) << c.name;
  }
}

TEST_F(PreferencesMgrTest, LoadReadsEachKeyWithTheCurrentValueAsDefault) {
  struct Case {
    const char* name;
    const char* file;
    Values start;  // set before Load
    Values expected;
  };
  // Differs from the defaults in every field, so a load that fell back to the built-in defaults
  // instead of the current values would be caught.
  const Values custom{3, 1, false, false, 2, "/out"};
  // Text that is not a number leaves the current value, for flags too: "yes" changes nothing,
  // while 2 counts as true. Loading checks no range, so -1 and 9 arrive as stored. Quotes around a
  // path are removed and the blanks inside them kept.
  const Case cases[] = {
      {"every key stored",
       "[Preferences]\nLanguageID=2\nProcessMethod=1\nRebuildFolderStructure=0\n"
       "SaveTotheSameDir=0\nRemoveMethod=3\nUserDefinedTargetPath=C:\\Out dir\\\n",
       kDefaults,
       {2, 1, false, false, 3, "C:\\Out dir\\"}},
      {"abc keeps the current value", "[Preferences]\nProcessMethod=abc\n", kDefaults, kDefaults},
      {"abc keeps a non-default current value", "[Preferences]\nProcessMethod=abc\n", custom,
       custom},
      {"hex value", "[Preferences]\nRemoveMethod=0x2\n", kDefaults, {0, 0, true, true, 2, ""}},
      {"boolean 2 is true",
       "[Preferences]\nRebuildFolderStructure=2\n",
       custom,
       {3, 1, true, false, 2, "/out"}},
      {"boolean 0 is false",
       "[Preferences]\nRebuildFolderStructure=0\n",
       kDefaults,
       {0, 0, false, true, 0, ""}},
      {"boolean yes keeps the current value", "[Preferences]\nRebuildFolderStructure=yes\n", custom,
       custom},
      {"missing LanguageID keeps the current value",
       "[Preferences]\nProcessMethod=1\nRebuildFolderStructure=0\nSaveTotheSameDir=0\n"
       "RemoveMethod=1\nUserDefinedTargetPath=/x\n",
       kDefaults,
       {0, 1, false, false, 1, "/x"}},
      {"out-of-range values are kept",
       "[Preferences]\nRemoveMethod=7\nProcessMethod=-1\nLanguageID=9\n",
       kDefaults,
       {9, -1, true, true, 7, ""}},
      {"keys of another section are not read", "[Other]\nLanguageID=2\n", kDefaults, kDefaults},
      {"names ignore case", "[PREFERENCES]\nlanguageid=1\n", kDefaults, {1, 0, true, true, 0, ""}},
      {"destination kept as stored, blanks and all",
       "[Preferences]\nUserDefinedTargetPath=\" D:\\pages \"\n",
       kDefaults,
       {0, 0, true, true, 0, " D:\\pages "}},
  };
  for (const auto& c : cases) {
    WriteAll(File(), c.file);
    TPreferencesMgr prefs(kExe);
    // All six are set before Load, since they are the fallbacks for keys that are missing or
    // unreadable.
    prefs.SetLanguageID(c.start.LanguageID);
    prefs.SetProcessMethod(c.start.ProcessMethod);
    prefs.SetRebuildFolderStructure(c.start.RebuildFolderStructure);
    prefs.SetSaveTotheSameDir(c.start.SaveTotheSameDir);
    prefs.SetRemoveMethod(c.start.RemoveMethod);
    prefs.SetUserDefinedTargetPath(c.start.UserDefinedTargetPath);
    prefs.Load();
    EXPECT_EQ(ValuesOf(prefs), c.expected) << c.name;
  }
}

TEST_F(PreferencesMgrTest, SaveReadsBackAndSetDefaultsResets) {
  TPreferencesMgr prefs(kExe);
  prefs.SetLanguageID(2);
  prefs.SetProcessMethod(1);
  prefs.SetRebuildFolderStructure(false);
  prefs.SetSaveTotheSameDir(false);
  prefs.SetRemoveMethod(3);
  prefs.SetUserDefinedTargetPath("/home/u/Clean pages/");
  const Values saved = ValuesOf(prefs);
  EXPECT_FALSE(fs::exists(File())) << "setters change memory only";
  prefs.Save();

  // A second manager starts from the defaults, so equal values can only have come from the file.
  TPreferencesMgr other(kExe);
  other.Load();
  EXPECT_EQ(ValuesOf(other), saved);

  other.SetDefaults();
  EXPECT_EQ(ValuesOf(other), kDefaults);
  // Resetting covers the six settings and leaves the file name alone, so a later Save still goes
  // to the same file.
  EXPECT_EQ(other.IniFileName, File());
}

TEST_F(PreferencesMgrTest, ChangingOneSettingKeepsTheRestOfTheFile) {
  WriteAll(File(),
           "; written by hand\n[Window]\nLeft=10\n\n[Preferences]\nRemoveMethod=2\n"
           "Unknown=keep me\nUserDefinedTargetPath=/srv/out\n\n[Later]\nX=1\n");
  // The way the language menu stores a choice: load, set one value, save.
  TPreferencesMgr prefs(kExe);
  // Needed before the change: Save writes all six values, so without loading first it would
  // replace RemoveMethod=2 with 0 and the stored path with an empty one.
  prefs.Load();
  prefs.SetLanguageID(3);
  prefs.Save();
  // Missing keys go at the end of their own section, before the blank line that separates it from
  // [Later]. The comment, the unknown key and the other sections stay as they were.
  EXPECT_EQ(ReadAll(File()),
            "; written by hand\n[Window]\nLeft=10\n\n[Preferences]\nRemoveMethod=2\n"
            "Unknown=keep me\nUserDefinedTargetPath=/srv/out\nLanguageID=3\nProcessMethod=0\n"
            "RebuildFolderStructure=1\nSaveTotheSameDir=1\n\n[Later]\nX=1\n");
}

TEST_F(PreferencesMgrTest, ReadOnlyFileRaisesAndKeepsFileAndMemory) {
  const std::string before = "[Preferences]\nLanguageID=1\n";
  WriteAll(File(), before);
  // Takes the write permission away from everyone. If that fails, the rest would test nothing, so
  // the test stops here.
  ASSERT_EQ(::chmod(File().c_str(), 0444), 0);
  TPreferencesMgr prefs(kExe);
  prefs.SetLanguageID(2);
  prefs.SetUserDefinedTargetPath("/x");
  try {
    prefs.Save();
    FAIL() << "no error";
  } catch (const IniWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + File());
  }
  EXPECT_EQ(ReadAll(File()), before);
  // A failed save does not roll back memory: the values set before it are still there, although
  // the file holds LanguageID=1.
  EXPECT_EQ(prefs.LanguageID, 2);
  EXPECT_EQ(prefs.UserDefinedTargetPath, "/x");
}

TEST_F(PreferencesMgrTest, BlankFileNameLoadsAndSavesNothing) {
  TPreferencesMgr prefs(kExe);
  // Two blanks count as no file name at all, not as a file called by two blanks.
  prefs.IniFileName = "  ";
  prefs.SetRemoveMethod(3);
  prefs.Load();
  EXPECT_EQ(prefs.RemoveMethod, 3);
  // Nothing is written and no error is raised, unlike with a real name that cannot be written.
  EXPECT_NO_THROW(prefs.Save());
  EXPECT_FALSE(fs::exists(File()));
  // A relative name would land in the current folder, so that place is checked as well.
  EXPECT_FALSE(fs::exists("  "));
}

}  // namespace
}  // namespace quillmere
