/*
 * Keeps two most-recent-first folder lists in memory and carries them to and from numbered keys of
 * one settings file. load and save share the section names and keyOf, so load finds what save
 * wrote. remember changes memory only, so save must follow for a change to last. Saving lists that
 * were never loaded empties the stored ones.
 */
#include "settings/RecentFolders.h"

#include <algorithm>

#include "core/text/Blank.h"
#include "settings/IniFile.h"

namespace quillmere {

namespace {

constexpr const char* kSourcesSection = "RecentSourceFolders";
constexpr const char* kTargetsSection = "RecentTargetFolders";

std::string keyOf(std::size_t place) {
  return "Folder" + std::to_string(place + 1);
}

std::vector<std::string> readList(const IniFile& ini, const char* section) {
  std::vector<std::string> list;
  for (std::size_t place = 0; place < RecentFolders::kMostRecentFolders; ++place) {
    // A file edited by hand may name a folder twice: its first place counts.
    const std::string folder = ini.readString(section, keyOf(place), {});
    // A blank place leaves no gap: with Folder1 blank and Folder2 "/a", the list starts with "/a".
    if (!isBlank(folder) && std::find(list.begin(), list.end(), folder) == list.end())
      list.push_back(folder);
  }
  return list;
}

void writeList(IniFile& ini, const char* section, const std::vector<std::string>& list) {
  // Every key, emptied past the list's end, so a shorter list leaves no
  // older folder behind.
  for (std::size_t place = 0; place < RecentFolders::kMostRecentFolders; ++place)
    ini.writeString(section, keyOf(place), place < list.size() ? list[place] : std::string());
}

}  // namespace

void RecentFolders::remember(std::vector<std::string>& list, const std::string& folder) {
  if (isBlank(folder)) return;
  // Erasing first moves a known folder instead of repeating it: remembering C turns A, B, C into
  // C, A, B.
  list.erase(std::remove(list.begin(), list.end(), folder), list.end());
  list.insert(list.begin(), folder);
  if (list.size() > kMostRecentFolders) list.resize(kMostRecentFolders);
}

void RecentFolders::load(const std::string& iniFile) {
  const IniFile ini(iniFile);
  sources = readList(ini, kSourcesSection);
  targets = readList(ini, kTargetsSection);
}

void RecentFolders::save(const std::string& iniFile) const {
  IniFile ini(iniFile);
  writeList(ini, kSourcesSection, sources);
  writeList(ini, kTargetsSection, targets);
  ini.save();
}

}  // namespace quillmere
