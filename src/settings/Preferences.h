#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "core/batch/BackupName.h"
#include "core/seal/SealSettings.h"
#include "core/text/CleaningPasses.h"

namespace quillmere {

// The user's defaults, as the settings file holds them; a fresh account's are
// defaultPreferences(). The store limits no value: its readers decide what an
// unknown one shows as.
struct PreferenceValues {
  std::int32_t languageId{};      // 0 automatic, 1 English, 2 and 3 Chinese
  std::int32_t processMethod{};   // 0 by files, 1 by folder
  bool rebuildFolderStructure{};  // under the destination folder
  bool saveToSameFolder{};        // false: into targetFolder
  std::int32_t removeMethod{};    // position in the remove-option list
  std::string targetFolder;       // as typed, not trimmed; the file name's bytes
  bool keepLineBreaks{};          // false: every written line ends in CR LF
  Sealing sealing{};              // how far cleaned pages are sealed
  StyleProtection styles{};       // which style blocks keep their comments
  std::int32_t windowWidth{};     // the main window's last size; 0: its design size
  std::int32_t windowHeight{};
  BackupControl backups{};         // originals kept before a page is rewritten in place
  std::string backupSuffix = "~";  // of simple backups

  bool operator==(const PreferenceValues&) const = default;
};

// One key of the settings file: its name there, the value it holds and the
// value of a fresh account.
template <typename T>
struct PreferenceKey {
  std::string_view name;
  T PreferenceValues::*field;
  T fallback;
};

// Every key, in the order a new settings file lists them.
inline const auto kPreferenceKeys = std::make_tuple(
    PreferenceKey<std::int32_t>{"LanguageID", &PreferenceValues::languageId, 0},
    PreferenceKey<std::int32_t>{"ProcessMethod", &PreferenceValues::processMethod, 0},
    PreferenceKey<bool>{"RebuildFolderStructure", &PreferenceValues::rebuildFolderStructure, true},
    PreferenceKey<bool>{"SaveTotheSameDir", &PreferenceValues::saveToSameFolder, true},
    PreferenceKey<std::int32_t>{"RemoveMethod", &PreferenceValues::removeMethod, 0},
    PreferenceKey<std::string>{"UserDefinedTargetPath", &PreferenceValues::targetFolder, {}},
    // Older versions wrote CR LF only, so that stays the default of the window.
    PreferenceKey<bool>{"KeepOriginalLineBreaks", &PreferenceValues::keepLineBreaks, false},
    // Off and every style block by default: the output of the command line's
    // defaults. Stored by the command line's own words.
    PreferenceKey<Sealing>{"Sealing", &PreferenceValues::sealing, Sealing::None},
    PreferenceKey<StyleProtection>{"ProtectStyles", &PreferenceValues::styles,
                                   StyleProtection::AllBlocks},
    PreferenceKey<std::int32_t>{"WindowWidth", &PreferenceValues::windowWidth, 0},
    PreferenceKey<std::int32_t>{"WindowHeight", &PreferenceValues::windowHeight, 0},
    // No backups, as the command line without --backup; its suffix as well.
    PreferenceKey<BackupControl>{"Backup", &PreferenceValues::backups, BackupControl::None},
    PreferenceKey<std::string>{"BackupSuffix", &PreferenceValues::backupSuffix, "~"});

// The defaults of a fresh account.
PreferenceValues defaultPreferences();

// The user's defaults in "<executable name>.ini" in the settings folder of
// "Quillmere", section "Preferences". The values are plain fields; only save()
// writes, and it writes every key.
class Preferences {
 public:
  // The executable's file name names the settings file; the settings folder
  // is found (and made) at once.
  explicit Preferences(std::string executablePath);
  // For the running program.
  Preferences();

  // The defaults again; finds (and makes) the settings folder again.
  void resetToDefaults();
  // Missing file, section or keys keep the current values.
  void load();
  // Throws IniWriteError ("Unable to write to <file>"); the file is then left
  // as it was.
  void save() const;

  const std::string& fileName() const { return m_fileName; }
  const std::string& folder() const { return m_folder; }
  // Tests point the store at a name of their choosing.
  void setFileName(std::string fileName) { m_fileName = std::move(fileName); }

  PreferenceValues values;

 private:
  std::string m_executablePath;
  std::string m_folder;    // ends in a separator
  std::string m_fileName;  // full path of the settings file
};

}  // namespace quillmere
