#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// Raised when an INI file cannot be rewritten; what() is "Unable to write to
// <file>", reason() the system's words.
class IniWriteError : public std::runtime_error {
 public:
  IniWriteError(const std::string& fileName, std::string reason);
  const std::string& fileName() const { return m_fileName; }
  const std::string& reason() const { return m_reason; }

 private:
  std::string m_fileName;
  std::string m_reason;
};

// An integer as an INI value holds it: decimal with an optional sign, or
// hexadecimal after "0x"/"0X" (32 bits, read as signed). Anything else,
// including an empty text or trailing characters, is no number.
std::optional<std::int32_t> parseIniInteger(std::string_view text);

// One INI file held as its lines, so that a rewrite changes only the values
// written: a key that is there is replaced in place, a missing key goes after
// the last key of its section, a missing section at the end; every other line
// stays byte for byte. Sections and keys match ignoring ASCII case; the first
// of duplicates counts. Lines starting with ';' or '#' are comments.
class IniFile {
 public:
  // Reads the file; a missing file is an empty one.
  explicit IniFile(std::string fileName);

  const std::string& fileName() const { return m_fileName; }

  // The value as stored, blanks around it removed and one pair of enclosing
  // double quotes taken off; nothing when the section or key is missing.
  std::optional<std::string> readValue(std::string_view section, std::string_view key) const;
  std::string readString(std::string_view section, std::string_view key,
                         const std::string& fallback) const;
  std::int32_t readInteger(std::string_view section, std::string_view key,
                           std::int32_t fallback) const;
  // Read as an integer, any nonzero number meaning true.
  bool readBool(std::string_view section, std::string_view key, bool fallback) const;

  // Change the lines in memory only; save() writes them.
  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeInteger(std::string_view section, std::string_view key, std::int32_t value);
  void writeBool(std::string_view section, std::string_view key, bool value);

  // Replaces the file with the lines (never leaving half a file; the file
  // keeps its permissions); throws IniWriteError. A file without any write
  // permission is refused, as a read-only file is, even for an administrator.
  void save() const;

  // The file's content as save() would write it.
  std::string text() const;

 private:
  struct Line {
    std::string text;  // without its line break
    std::string eol;   // "\n", "\r\n" or empty for a last line without one
  };
  struct Found {
    std::size_t sectionLine = npos;  // npos: no such section
    std::size_t keyLine = npos;      // npos: no such key in it
    std::size_t lastEntryLine = npos;
  };
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  Found find(std::string_view section, std::string_view key) const;
  std::string newLineBreak() const;

  std::string m_fileName;
  std::vector<Line> m_lines;
  bool m_unreadable = false;  // it exists but could not be read: never overwrite it
};

}  // namespace quillmere
