#pragma once

#include <cstdint>
#include <string>

namespace quillmere {

// The user's defaults, kept in "<executable name>.ini" in the settings folder
// of "Quillmere", section "Preferences". The values are read straight from the
// fields; the setters change memory only, Save writes all six keys. The store
// limits no value: its readers decide what an unknown one shows as.
class TPreferencesMgr {
 public:
  // Both run SetDefaults. The executable's file name names the settings file;
  // the first uses the running program's.
  TPreferencesMgr();
  explicit TPreferencesMgr(std::string executablePath);

  // Defaults of the six values; finds (and makes) the settings folder again.
  void SetDefaults();
  // Missing file, section or keys keep the current values.
  void Load();
  // Throws IniWriteError ("Unable to write to <file>"); the file is then left
  // as it was.
  void Save() const;

  void SetLanguageID(std::int32_t value) { LanguageID = value; }
  void SetProcessMethod(std::int32_t value) { ProcessMethod = value; }
  void SetRebuildFolderStructure(bool value) { RebuildFolderStructure = value; }
  void SetRemoveMethod(std::int32_t value) { RemoveMethod = value; }
  void SetSaveTotheSameDir(bool value) { SaveTotheSameDir = value; }
  void SetUserDefinedTargetPath(const std::string& value) { UserDefinedTargetPath = value; }

  std::string IniFileName;             // full path of the settings file
  std::string SettingsDir;             // ends in a separator
  std::int32_t ProcessMethod = 0;      // 0 by files, 1 by folder
  bool RebuildFolderStructure = true;  // under the destination folder
  bool SaveTotheSameDir = true;        // false: into UserDefinedTargetPath
  std::int32_t RemoveMethod = 0;       // position in the remove-option list
  std::string UserDefinedTargetPath;   // as typed, not trimmed
  std::int32_t LanguageID = 0;         // 0 automatic, 1 English, 2 and 3 Chinese

 private:
  std::string ExecutablePath;
};

// The full path of the running executable.
std::string RunningExecutablePath();

}  // namespace quillmere
