/*
 * Splits an INI file into lines that keep their own line breaks, answers lookups by scanning those
 * lines, and edits them in memory until save() hands the joined text to AtomicFile. Reads and
 * writes both go through find(), which gives the line of the section, the line of the key and the
 * place for a new entry; nothing is indexed, so its results hold only until the next insertion. A
 * file that exists but cannot be read leaves no lines, so reads give their fallbacks and save()
 * throws.
 */
#include "settings/IniFile.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "core/batch/AtomicFile.h"

namespace quillmere {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isSpace(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimSpaces(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only A to Z are folded; the bytes of letters outside ASCII must match exactly.
bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

// The section name of a header line, or nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trimSpaces(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Whatever follows the bracket is ignored: "[ Main ] x" gives "Main", and "[]" gives an empty
  // name.
  return trimSpaces(line.substr(1, close - 1));
}

bool isComment(std::string_view line) {
  line = trimSpaces(line);
  return !line.empty() && (line.front() == ';' || line.front() == '#');
}

// Key and raw value of an entry line, or nothing.
std::optional<std::pair<std::string_view, std::string_view>> keyAndValue(std::string_view line) {
  if (isComment(line)) return std::nullopt;
  // The first '=' splits, so "a=b=c" has the key "a" and the value "b=c". Both views point into
  // the line's text and last only as long as it does.
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string_view key = trimSpaces(line.substr(0, eq));
  if (key.empty()) return std::nullopt;
  return std::pair{key, line.substr(eq + 1)};
}

// Values with blanks at an end, or enclosed in quotes, are written quoted so
// that reading them back gives them unchanged.
std::string encodeValue(std::string_view value) {
  // One line holds one value: a line break would start a new entry.
  value = value.substr(0, value.find_first_of("\r\n"));
  // Judged after the cut above, since cutting at a line break can leave a blank at the end that
  // was inside the value before.
  const bool edgeBlank = !value.empty() && (isSpace(value.front()) || isSpace(value.back()));
  const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
  if (edgeBlank || quoted) return "\"" + std::string(value) + "\"";
  return std::string(value);
}

std::string decodeValue(std::string_view raw) {
  // Blanks go first and the quotes second, so blanks inside the quotes survive.
  raw = trimSpaces(raw);
  if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
    raw = raw.substr(1, raw.size() - 2);
  return std::string(raw);
}

}  // namespace

IniWriteError::IniWriteError(const std::string& fileName, std::string reason)
    : std::runtime_error("Unable to write to " + fileName),
      m_fileName(fileName),
      m_reason(std::move(reason)) {}

std::optional<std::int32_t> parseIniInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // A bare "0x" is too short to count as hexadecimal; it is read as decimal, stops at the 'x' and
  // fails below.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // from_chars takes no sign of its own here, so "--1" and "0x-1" fail.
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  // A number too large for 64 bits comes back as an error; in "12px" the parse stops early, so end
  // falls short of the text's end.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (base == 16) {
    // Hexadecimal spells the 32 bits, so 0xFFFFFFFF is -1.
    if (magnitude > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    auto bits = static_cast<std::uint32_t>(magnitude);
    // Unsigned negation wraps, so "-0x10" becomes 0xFFFFFFF0, which is -16.
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  // The negative side reaches one further: "-2147483648" passes, "2147483648" does not. That
  // magnitude does not fit 32 signed bits, hence the 64-bit negation below.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) return std::nullopt;
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                  : static_cast<std::int32_t>(magnitude);
}

IniFile::IniFile(std::string fileName) : m_fileName(std::move(fileName)) {
  std::error_code ec;
  const auto status = std::filesystem::status(m_fileName, ec);
  // Returns with m_unreadable still false, so save() may create the file.
  if (!std::filesystem::exists(status)) return;
  std::string content;
  try {
    std::ifstream in(m_fileName, std::ios::binary);
    if (std::filesystem::is_regular_file(status) && in)
      content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    m_unreadable = !std::filesystem::is_regular_file(status) || !in || in.bad();
  } catch (const std::ios_base::failure&) {
    // The iterators read the stream buffer directly, so an exception thrown there arrives here
    // instead of setting the stream's bad bit.
    m_unreadable = true;
  }
  if (m_unreadable) return;
  std::size_t pos = 0;
  while (pos < content.size()) {
    const std::size_t nl = content.find('\n', pos);
    Line line;
    if (nl == std::string::npos) {
      line.text = content.substr(pos);
      pos = content.size();
    } else {
      line.text = content.substr(pos, nl - pos);
      line.eol = "\n";
      pos = nl + 1;
    }
    // A '\r' belongs to the line break only before a '\n'; at the end of an unfinished last line
    // it stays in the text, so text() gives back the same bytes.
    if (!line.eol.empty() && !line.text.empty() && line.text.back() == '\r') {
      line.text.pop_back();
      line.eol = "\r\n";
    }
    m_lines.push_back(std::move(line));
  }
}

IniFile::Found IniFile::find(std::string_view section, std::string_view key) const {
  Found found;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    std::string_view text = m_lines[i].text;
    // The byte order mark is skipped in this view only: a header on the first line is recognised
    // while the stored line keeps its bytes.
    if (i == 0 && text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
    if (const auto name = sectionName(text)) {
      if (found.sectionLine != npos) break;  // the end of the section looked for
      // lastEntryLine starts at the header, so a key added to an empty section lands right below
      // it.
      if (sameText(*name, section)) found.sectionLine = found.lastEntryLine = i;
      continue;
    }
    if (found.sectionLine == npos) continue;
    if (const auto entry = keyAndValue(text)) {
      // Comments and blank lines do not move this mark, so those at the end of a section stay
      // below a new entry.
      found.lastEntryLine = i;
      if (found.keyLine == npos && sameText(entry->first, key)) found.keyLine = i;
    }
  }
  return found;
}

std::optional<std::string> IniFile::readValue(std::string_view section,
                                              std::string_view key) const {
  const Found found = find(section, key);
  if (found.keyLine == npos) return std::nullopt;
  // find() has already parsed this line as an entry, so the optional holds a value. A header must
  // come before it, so it is not the first line and carries no byte order mark to strip.
  return decodeValue(keyAndValue(m_lines[found.keyLine].text)->second);
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                const std::string& fallback) const {
  return readValue(section, key).value_or(fallback);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
  const auto value = readValue(section, key);
  if (!value) return fallback;
  // A value that is no number counts like a missing key.
  return parseIniInteger(*value).value_or(fallback);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
  return readInteger(section, key, fallback ? 1 : 0) != 0;
}

std::string IniFile::newLineBreak() const {
  for (const Line& line : m_lines)
    if (!line.eol.empty()) return line.eol;
  return "\n";
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  const Found found = find(section, key);
  const std::string encoded = encodeValue(value);
  if (found.keyLine != npos) {
    // Keep the key as the file spells it.
    const std::string_view oldKey = keyAndValue(m_lines[found.keyLine].text)->first;
    // The right side is built in full before the assignment, so oldKey may point into the text
    // being replaced. Blanks around the key go, the line break stays: "  Size = 5" set to 7
    // becomes "Size=7".
    m_lines[found.keyLine].text = std::string(oldKey) + "=" + encoded;
    return;
  }
  const std::string eol = newLineBreak();
  Line entry{std::string(key) + "=" + encoded, eol};
  if (found.sectionLine != npos) {
    Line& before = m_lines[found.lastEntryLine];
    // Without a break here the new entry would run on in the same line. The reference must not be
    // used after the insert, which can move the lines.
    if (before.eol.empty()) before.eol = eol;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(found.lastEntryLine + 1),
                   std::move(entry));
    return;
  }
  if (!m_lines.empty()) {
    if (m_lines.back().eol.empty()) m_lines.back().eol = eol;
    // Sets the new section off with a blank line, unless the file already ends in one.
    if (!trimSpaces(m_lines.back().text).empty()) m_lines.push_back({"", eol});
  }
  m_lines.push_back({"[" + std::string(section) + "]", eol});
  m_lines.push_back(std::move(entry));
}

void IniFile::writeInteger(std::string_view section, std::string_view key, std::int32_t value) {
  writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
  writeString(section, key, value ? "1" : "0");
}

std::string IniFile::text() const {
  std::string text;
  for (const Line& line : m_lines) text += line.text + line.eol;
  return text;
}

void IniFile::save() const {
  // Checked first because no line of the old content is held: writing would replace it with just
  // the values set since.
  if (m_unreadable) throw IniWriteError(m_fileName, "the file could not be read");
  // A read-only settings file is the user's choice to keep it as it is.
  WriteRules rules;
  rules.replaceReadOnly = false;
  if (const std::error_code error = AtomicFile::write(m_fileName, text(), rules))
    throw IniWriteError(m_fileName, error.message());
}

}  // namespace quillmere
