/*
 * Holds an INI file as a list of lines, each with its own line break, and reads or changes single
 * values among them. The constructor splits the file, and Find then locates a section and key for
 * reads and writes alike. Typed reads go through ReadValue and typed writes through WriteString,
 * so quoting and matching are decided in one place. Nothing reaches the disk until UpdateFile
 * passes the joined lines to AtomicFile::write. A file that exists but could not be read sets
 * Unreadable, which makes UpdateFile throw.
 */
#include "settings/ProfileIni.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "core/AtomicFile.h"

namespace quillmere {
namespace {

// Find skips this mark on the first line only, so that a header there is recognised; the stored
// line keeps it and it is written back.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

// The result is a view into the caller's text and lives no longer than that text.
std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Bytes outside A to Z pass unchanged whatever the locale, so accented letters in names match only
// when their bytes are equal.
char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// The section name of a header line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = TrimSpaces(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  // The first ']' ends the name and the rest of the line is ignored: "[ Preferences ] x" gives
  // "Preferences".
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimSpaces(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
  line = TrimSpaces(line);
  return !line.empty() && (line.front() == ';' || line.front() == '#');
}

// Key and raw value of an entry line, or nothing.
std::optional<std::pair<std::string_view, std::string_view>> Entry(std::string_view line) {
  // Tested before the search for '=', or ";Key=1" would count as an entry named ";Key".
  if (IsComment(line)) return std::nullopt;
  // The first '=' separates, so "a=b=c" is key "a" with the value "b=c".
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string_view key = TrimSpaces(line.substr(0, eq));
  if (key.empty()) return std::nullopt;
  return std::pair{key, line.substr(eq + 1)};
}

// Values with blanks at an end, or enclosed in quotes, are written quoted so
// that reading them back gives them unchanged.
std::string EncodeValue(std::string_view value) {
  // One line holds one value: a line break would start a new entry.
  value = value.substr(0, value.find_first_of("\r\n"));
  const bool edgeBlank = !value.empty() && (IsSpace(value.front()) || IsSpace(value.back()));
  // A value already in quotes gets a second pair, because DecodeValue takes one pair off. A single
  // quote character is too short to count as enclosed and is written as it is.
  const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  if (edgeBlank || quoted) return "\"" + std::string(value) + "\"";
  return std::string(value);
}

std::string DecodeValue(std::string_view raw) {
  // Trimming comes before the quotes are removed, so blanks inside the quotes survive.
  raw = TrimSpaces(raw);
  if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
    raw = raw.substr(1, raw.size() - 2);
  return std::string(raw);
}

}  // namespace

IniWriteError::IniWriteError(const std::string& fileName, std::string reason)
    : std::runtime_error("Unable to write to " + fileName),
      FileName(fileName),
      Reason(std::move(reason)) {}

// Takes off the sign, then the base prefix, and parses the digits into 64 bits so that the range
// can be checked before narrowing.
std::optional<std::int32_t> ParseProfileInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // More than two characters are required, so a bare "0x" stays decimal and fails at the 'x'.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // from_chars takes no sign of its own here, so "--1" and "0x-1" fail.
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // Parsing must reach the end of the text, so "12abc" fails; the error code covers missing digits
  // and 64-bit overflow.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (base == 16) {
    // Hexadecimal spells the 32 bits, so 0xFFFFFFFF is -1.
    if (magnitude > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    auto bits = static_cast<std::uint32_t>(magnitude);
    // Unsigned negation wraps by definition: "-0x1" becomes 0xFFFFFFFF, read as -1.
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  // The negative range is one larger: "-2147483648" is accepted, "2147483648" is not.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) return std::nullopt;
  // Negated in 64 bits, because a magnitude of 2147483648 does not fit a signed 32-bit integer.
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                  : static_cast<std::int32_t>(magnitude);
}

TProfileIni::TProfileIni(std::string fileName) : IniFileName(std::move(fileName)) {
  std::error_code ec;
  const auto status = std::filesystem::status(IniFileName, ec);
  if (!std::filesystem::exists(status)) return;
  std::string content;
  try {
    std::ifstream in(IniFileName, std::ios::binary);
    if (std::filesystem::is_regular_file(status) && in)
      content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Something other than a regular file, such as a directory, counts as unreadable too.
    Unreadable = !std::filesystem::is_regular_file(status) || !in || in.bad();
  } catch (const std::ios_base::failure&) {
    Unreadable = true;
  }
  // Lines stays empty, so reads give their defaults.
  if (Unreadable) return;
  std::size_t pos = 0;
  while (pos < content.size()) {
    const std::size_t nl = content.find('\n', pos);
    Line line;
    // A last line without a break keeps an empty eol: "a\nb" gives two lines, the second without
    // one. "a\n" gives a single line, not an extra empty one.
    if (nl == std::string::npos) {
      line.text = content.substr(pos);
      pos = content.size();
    } else {
      line.text = content.substr(pos, nl - pos);
      line.eol = "\n";
      pos = nl + 1;
    }
    // A carriage return belongs to the break only when a line feed follows; at the very end of the
    // file it stays in the text.
    if (!line.eol.empty() && !line.text.empty() && line.text.back() == '\r') {
      line.text.pop_back();
      line.eol = "\r\n";
    }
    Lines.push_back(std::move(line));
  }
}

TProfileIni::Found TProfileIni::Find(std::string_view section, std::string_view key) const {
  Found found;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    std::string_view text = Lines[i].text;
    if (i == 0 && text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    if (const auto name = SectionName(text)) {
      // Only the first section of that name is searched, even if the same header appears again
      // later.
      if (found.sectionLine != npos) break;  // the end of the section looked for
      // Starting at the header lets a new key in a section without entries go directly below it.
      if (SameText(*name, section)) found.sectionLine = found.lastEntryLine = i;
      continue;
    }
    if (found.sectionLine == npos) continue;
    if (const auto entry = Entry(text)) {
      // The scan goes on after the key is found, as this must end at the section's last entry.
      // Comments and blank lines do not move it, so a new key lands before trailing blank lines.
      found.lastEntryLine = i;
      if (found.keyLine == npos && SameText(entry->first, key)) found.keyLine = i;
    }
  }
  return found;
}

std::optional<std::string> TProfileIni::ReadValue(std::string_view section,
                                                  std::string_view key) const {
  const Found found = Find(section, key);
  if (found.keyLine == npos) return std::nullopt;
  // Find sets keyLine only where Entry succeeded, so the result can be dereferenced. A key line
  // follows its header and so is never the first line, where the byte order mark may be.
  return DecodeValue(Entry(Lines[found.keyLine].text)->second);
}

std::string TProfileIni::ReadString(std::string_view section, std::string_view key,
                                    const std::string& defaultValue) const {
  return ReadValue(section, key).value_or(defaultValue);
}

std::int32_t TProfileIni::ReadInteger(std::string_view section, std::string_view key,
                                      std::int32_t defaultValue) const {
  const auto value = ReadValue(section, key);
  if (!value) return defaultValue;
  // Text that is no number gives the default, not zero.
  return ParseProfileInteger(*value).value_or(defaultValue);
}

bool TProfileIni::ReadBool(std::string_view section, std::string_view key,
                           bool defaultValue) const {
  // The default travels as 1 or 0, so a stored word such as "true" gives the default, while "-1"
  // gives true.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

std::string TProfileIni::NewLineBreak() const {
  // The first break found sets the style for added lines; a new file gets "\n".
  for (const Line& line : Lines)
    if (!line.eol.empty()) return line.eol;
  return "\n";
}

void TProfileIni::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  const Found found = Find(section, key);
  const std::string encoded = EncodeValue(value);
  if (found.keyLine != npos) {
    // Keep the key as the file spells it.
    const std::string_view oldKey = Entry(Lines[found.keyLine].text)->first;
    // oldKey points into the text being replaced, so the new string must be complete before the
    // assignment. Blanks around the old key and '=' are dropped: " Key = 1" becomes "Key=2".
    Lines[found.keyLine].text = std::string(oldKey) + "=" + encoded;
    return;
  }
  const std::string eol = NewLineBreak();
  Line entry{std::string(key) + "=" + encoded, eol};
  if (found.sectionLine != npos) {
    Line& before = Lines[found.lastEntryLine];
    // Without a break here the inserted entry would join this line. This must come before the
    // insert, which can invalidate the reference.
    if (before.eol.empty()) before.eol = eol;
    Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(found.lastEntryLine + 1),
                 std::move(entry));
    return;
  }
  if (!Lines.empty()) {
    if (Lines.back().eol.empty()) Lines.back().eol = eol;
    // Puts one blank line before the new section unless the file already ends in one.
    if (!TrimSpaces(Lines.back().text).empty()) Lines.push_back({"", eol});
  }
  Lines.push_back({"[" + std::string(section) + "]", eol});
  Lines.push_back(std::move(entry));
}

void TProfileIni::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void TProfileIni::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

std::string TProfileIni::Text() const {
  std::string text;
  // Each line brings its own break, so a file with mixed breaks and no writes comes out as it was
  // read.
  for (const Line& line : Lines) text += line.text + line.eol;
  return text;
}

void TProfileIni::UpdateFile() const {
  if (Unreadable) throw IniWriteError(IniFileName, "the file could not be read");
  // A read-only settings file is the user's choice to keep it as it is.
  WriteRules rules;
  rules.replaceReadOnly = false;
  if (const std::error_code error = AtomicFile::write(IniFileName, Text(), rules)) {
    throw IniWriteError(IniFileName, error.message());
  }
}

}  // namespace quillmere
