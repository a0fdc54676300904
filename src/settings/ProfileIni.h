#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// Raised when an INI file cannot be rewritten; what() is the text the user
// sees ("Unable to write to <file>"), reason() the system's words.
class IniWriteError : public std::runtime_error {
 public:
  IniWriteError(const std::string& fileName, std::string reason);
  const std::string& fileName() const { return FileName; }
  const std::string& reason() const { return Reason; }

 private:
  std::string FileName;
  std::string Reason;
};

// An integer as an INI value holds it: decimal with an optional sign, or
// hexadecimal after "0x"/"0X" (32 bits, read as signed). Anything else,
// including an empty text or trailing characters, is no number.
std::optional<std::int32_t> ParseProfileInteger(std::string_view text);

// One INI file in the manner of the private-profile functions, held as its
// lines so that a rewrite changes only the values written: a key that is there
// is replaced in place, a missing key goes after the last key of its section, a
// missing section at the end; every other line stays byte for byte. Sections
// and keys match ignoring ASCII case; the first of duplicates counts. Lines
// starting with ';' or '#' are comments.
class TProfileIni {
 public:
  // Reads the file; a missing file is an empty one.
  explicit TProfileIni(std::string fileName);

  const std::string& FileName() const { return IniFileName; }

  // The value as stored, blanks around it removed and one pair of enclosing
  // double quotes taken off; nothing when the section or key is missing.
  std::optional<std::string> ReadValue(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         const std::string& defaultValue) const;
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t defaultValue) const;
  // Read as an integer, any nonzero number meaning true.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  // Changes the lines in memory only; UpdateFile writes them.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  // Writes the lines back (atomically); throws IniWriteError.
  void UpdateFile() const;

  // The file's content as UpdateFile would write it.
  std::string Text() const;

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

  Found Find(std::string_view section, std::string_view key) const;
  std::string NewLineBreak() const;

  std::string IniFileName;
  std::vector<Line> Lines;
  bool Unreadable = false;  // it exists but could not be read: never overwrite it
};

}  // namespace quillmere
