#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// Which entries of a search are passed over, by the rules rsync gives its
// --exclude patterns:
//   - a pattern ending in '/' matches folders only (not links to them);
//   - a pattern with no other '/' (and no "**") matches an entry's name;
//   - one with a '/' matches the entry's path relative to the folder
//     searched, at its end (whole folders only: "html/library" matches
//     "doc/html/library"), or from the start when it begins with '/';
//   - '*' and '?' match within one name, "**" across folders, [...] one byte
//     of a set, and a backslash takes the next byte as it is.
// Case counts, as in the file system.
class ExcludeRules {
 public:
  ExcludeRules() = default;
  explicit ExcludeRules(const std::vector<std::string>& patterns);

  bool empty() const { return m_rules.empty(); }

  // relative: the entry's path below the folder searched, '/'-separated,
  // without a leading '/'.
  bool excludes(std::string_view relative, bool isFolder) const;

  // An entry the user named (on the command line, in a list), by its path
  // as given: each folder of the path is matched as a folder, then the
  // entry itself, as if the current folder had been searched.
  bool excludesNamed(std::string_view given, bool isFolder) const;

 private:
  struct Rule {
    std::string glob;
    bool foldersOnly = false;
    bool anchored = false;
    bool wholePath = false;  // matched against the path, not the name
  };
  std::vector<Rule> m_rules;
};

// Whether the glob matches the whole text by the rules above.
bool matchesGlob(std::string_view glob, std::string_view text);

}  // namespace quillmere
