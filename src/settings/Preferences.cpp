/*
 * Fills and stores PreferenceValues by walking kPreferenceKeys, where the type of each field picks
 * the read() or write() overload that converts it. Numbers, flags and text go straight to IniFile,
 * enums through tables of words. Constructing a Preferences sets the defaults and the file name
 * but reads no settings; load() then lays the file over the values, and save() merges them into
 * the file as it stands at that moment. A field of a new type needs both overloads here.
 */
#include "settings/Preferences.h"

#include <filesystem>

#include "core/text/Blank.h"
#include "settings/ExecutablePath.h"
#include "settings/IniFile.h"
#include "settings/SettingsFolder.h"

namespace quillmere {
namespace {

constexpr const char* kProgramName = "Quillmere";
constexpr const char* kSection = "Preferences";

std::int32_t read(const IniFile& ini, std::string_view key, std::int32_t current) {
  return ini.readInteger(kSection, key, current);
}
bool read(const IniFile& ini, std::string_view key, bool current) {
  return ini.readBool(kSection, key, current);
}
std::string read(const IniFile& ini, std::string_view key, const std::string& current) {
  return ini.readString(kSection, key, current);
}

// A word of the file for each value; a word the table does not know keeps
// the current value.
template <typename Enum, std::size_t N>
Enum readWord(const IniFile& ini, std::string_view key, Enum current,
              const std::pair<Enum, const char*> (&words)[N]) {
  // A missing key gives an empty text, which matches no word in the tables. Words are compared
  // exactly, so "Sealed" is not "sealed" and keeps the current value.
  const std::string stored = ini.readString(kSection, key, {});
  for (const auto& [value, word] : words) {
    if (stored == word) return value;
  }
  return current;
}
template <typename Enum, std::size_t N>
void writeWord(IniFile& ini, std::string_view key, Enum value,
               const std::pair<Enum, const char*> (&words)[N]) {
  for (const auto& [known, word] : words) {
    // A value without a row in the table writes nothing, and the file keeps the line it has.
    if (known == value) ini.writeString(kSection, key, word);
  }
}

constexpr std::pair<Sealing, const char*> kSealingWords[] = {
    {Sealing::None, "none"}, {Sealing::Sealed, "sealed"}, {Sealing::Offline, "offline"}};
constexpr std::pair<StyleProtection, const char*> kStyleWords[] = {
    {StyleProtection::AllBlocks, "all"}, {StyleProtection::FirstInHead, "head"}};
// The command line's --backup words.
constexpr std::pair<BackupControl, const char*> kBackupWords[] = {
    {BackupControl::None, "none"},
    {BackupControl::Simple, "simple"},
    {BackupControl::Numbered, "numbered"},
    {BackupControl::Existing, "existing"}};

Sealing read(const IniFile& ini, std::string_view key, Sealing current) {
  return readWord(ini, key, current, kSealingWords);
}
StyleProtection read(const IniFile& ini, std::string_view key, StyleProtection current) {
  return readWord(ini, key, current, kStyleWords);
}

BackupControl read(const IniFile& ini, std::string_view key, BackupControl current) {
  return readWord(ini, key, current, kBackupWords);
}

void write(IniFile& ini, std::string_view key, Sealing value) {
  writeWord(ini, key, value, kSealingWords);
}
void write(IniFile& ini, std::string_view key, StyleProtection value) {
  writeWord(ini, key, value, kStyleWords);
}
void write(IniFile& ini, std::string_view key, BackupControl value) {
  writeWord(ini, key, value, kBackupWords);
}

void write(IniFile& ini, std::string_view key, std::int32_t value) {
  ini.writeInteger(kSection, key, value);
}
void write(IniFile& ini, std::string_view key, bool value) {
  ini.writeBool(kSection, key, value);
}
void write(IniFile& ini, std::string_view key, const std::string& value) {
  ini.writeString(kSection, key, value);
}

// Calls f with every key of the table, in its order.
template <typename F>
void forEachKey(F&& f) {
  // The comma fold runs from left to right, and save() relies on that: each missing key goes after
  // the one before it.
  std::apply([&](const auto&... key) { (f(key), ...); }, kPreferenceKeys);
}

}  // namespace

PreferenceValues defaultPreferences() {
  PreferenceValues values;
  // The fallbacks overrule the initialisers in the struct: rebuildFolderStructure starts out false
  // and becomes true here.
  forEachKey([&](const auto& key) { values.*key.field = key.fallback; });
  return values;
}

Preferences::Preferences(std::string executablePath) : m_executablePath(std::move(executablePath)) {
  resetToDefaults();
}

Preferences::Preferences() : Preferences(runningExecutablePath()) {}

void Preferences::resetToDefaults() {
  m_folder = settingsFolder(kProgramName);
  // Only the last extension is replaced: "/opt/Tool.exe" gives "Tool.ini". The parts are simply
  // joined, so the folder must end in a separator. A name given to setFileName() is lost here.
  m_fileName =
      m_folder +
      std::filesystem::path(m_executablePath).filename().replace_extension(".ini").string();
  values = defaultPreferences();
}

void Preferences::load() {
  if (isBlank(m_fileName)) return;
  const IniFile ini(m_fileName);
  // Each key keeps its current value when the file lacks it.
  forEachKey([&](const auto& key) { values.*key.field = read(ini, key.name, values.*key.field); });
}

void Preferences::save() const {
  // With a blank file name, saving does nothing and reports nothing.
  if (isBlank(m_fileName)) return;
  // Read afresh rather than kept from load(), so other sections, comments and unknown keys stay as
  // they are on disk now. The table's own keys are overwritten even if they changed there
  // meanwhile.
  IniFile ini(m_fileName);
  forEachKey([&](const auto& key) { write(ini, key.name, values.*key.field); });
  ini.save();
}

}  // namespace quillmere
