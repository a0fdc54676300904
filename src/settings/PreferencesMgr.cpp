/*
 * Keeps six preference values in memory and moves them to and from an INI file. A new object gets
 * its folder, file name and defaults from SetDefaults; Load has to be called separately to take
 * over stored values, and changed fields reach the disk only through Save. The keys in Load and
 * Save must stay spelled alike, or a saved value would not be found again.
 */
#include "settings/PreferencesMgr.h"

#include <filesystem>
#include <system_error>

#include "core/Blank.h"
#include "settings/ProfileIni.h"
#include "settings/SettingsLocalPathMgr.h"

namespace quillmere {
namespace {

constexpr const char* kProgramName = "Quillmere";
constexpr const char* kSection = "Preferences";

}  // namespace

std::string RunningExecutablePath() {
  std::error_code ec;
  // The error_code overload reports a failed lookup through ec instead of throwing, so the fixed
  // name can take over.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("quillmere") : self.string();
}

TPreferencesMgr::TPreferencesMgr() : TPreferencesMgr(RunningExecutablePath()) {}

TPreferencesMgr::TPreferencesMgr(std::string executablePath)
    : ExecutablePath(std::move(executablePath)) {
  SetDefaults();
}

void TPreferencesMgr::SetDefaults() {
  SettingsDir = GetSettingsFolder(kProgramName);
  // Only the last path component counts: "/opt/app/tool" gives "tool.ini".
  IniFileName = SettingsDir +
                std::filesystem::path(ExecutablePath).filename().replace_extension(".ini").string();
  LanguageID = 0;
  ProcessMethod = 0;
  RebuildFolderStructure = true;
  SaveTotheSameDir = true;
  RemoveMethod = 0;
  UserDefinedTargetPath.clear();
}

void TPreferencesMgr::Load() {
  if (IsBlank(IniFileName)) return;
  const TProfileIni ini(IniFileName);
  // Each field is passed as its own default, which also keeps it when the stored text is no
  // number.
  LanguageID = ini.ReadInteger(kSection, "LanguageID", LanguageID);
  ProcessMethod = ini.ReadInteger(kSection, "ProcessMethod", ProcessMethod);
  RebuildFolderStructure = ini.ReadBool(kSection, "RebuildFolderStructure", RebuildFolderStructure);
  SaveTotheSameDir = ini.ReadBool(kSection, "SaveTotheSameDir", SaveTotheSameDir);
  RemoveMethod = ini.ReadInteger(kSection, "RemoveMethod", RemoveMethod);
  UserDefinedTargetPath = ini.ReadString(kSection, "UserDefinedTargetPath", UserDefinedTargetPath);
}

void TPreferencesMgr::Save() const {
  if (IsBlank(IniFileName)) return;
  // Reading the file first lets lines that belong to other keys survive the rewrite.
  TProfileIni ini(IniFileName);
  ini.WriteInteger(kSection, "LanguageID", LanguageID);
  ini.WriteInteger(kSection, "ProcessMethod", ProcessMethod);
  ini.WriteBool(kSection, "RebuildFolderStructure", RebuildFolderStructure);
  ini.WriteBool(kSection, "SaveTotheSameDir", SaveTotheSameDir);
  ini.WriteInteger(kSection, "RemoveMethod", RemoveMethod);
  ini.WriteString(kSection, "UserDefinedTargetPath", UserDefinedTargetPath);
  // The writes above change lines in memory; this call is the one that rewrites the file.
  ini.UpdateFile();
}

}  // namespace quillmere
