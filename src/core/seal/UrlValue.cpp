/*
 * Judges attribute values by the start of the URL they hold. Both checks share urlText, which
 * decodes the character references first and then drops the bytes a URL parser ignores, so a
 * reference cannot hide a scheme. isScriptUrl goes there only when a cheap look at the raw bytes
 * cannot settle the answer.
 */
#include "core/seal/UrlValue.h"

#include <cstdint>

namespace quillmere {

namespace {

// Read as unsigned it lies above 0x20, so urlText stops skipping leading bytes at it.
constexpr char kNotAscii = static_cast<char>(0x80);

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

int hexDigit(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "&#...;" at raw[i]: appends what it stands for and returns where it ends,
// or i when no digit follows.
std::size_t numericReference(std::string_view raw, std::size_t i, std::string& out) {
  std::size_t p = i + 2;
  const bool hex = p < raw.size() && (raw[p] == 'x' || raw[p] == 'X');
  if (hex) ++p;
  const std::size_t digits = p;
  std::uint32_t value = 0;
  for (; p < raw.size(); ++p) {
    const int d = hex ? hexDigit(raw[p]) : (isDigit(raw[p]) ? raw[p] - '0' : -1);
    if (d < 0) break;
    // Once past 0x10FFFF the value stops growing, so a long run of digits cannot wrap round to an
    // ASCII value; the remaining digits are still consumed.
    if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
  }
  // For "&#x;" nothing has been appended, and the unchanged i tells the caller to keep the '&' as
  // text.
  if (p == digits) return i;
  if (p < raw.size() && raw[p] == ';') ++p;
  out += value != 0 && value < 0x80 ? static_cast<char>(value) : kNotAscii;
  return p;
}

struct Named {
  std::string_view name;  // with its ';'
  char byte;
};

// The named references for ASCII bytes that a URL check can meet.
constexpr Named kNamed[] = {{"Tab;", '\t'},   {"NewLine;", '\n'}, {"colon;", ':'}, {"sol;", '/'},
                            {"bsol;", '\\'},  {"amp;", '&'},      {"AMP;", '&'},   {"lt;", '<'},
                            {"gt;", '>'},     {"quot;", '"'},     {"apos;", '\''}, {"equals;", '='},
                            {"period;", '.'}, {"plus;", '+'},     {"hyphen;", '-'}};

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// The URL as the URL parser sees it: leading C0 controls and spaces gone,
// tabs and line breaks dropped.
std::string urlText(std::string_view raw) {
  // Decoding comes before dropping, so a tab written as a reference goes too: "java&#9;script:"
  // becomes "javascript:".
  const std::string decoded = decodedAttributeValue(raw);
  std::string url;
  std::size_t i = 0;
  while (i < decoded.size() && static_cast<unsigned char>(decoded[i]) <= 0x20) ++i;
  for (; i < decoded.size(); ++i) {
    const char c = decoded[i];
    if (c != '\t' && c != '\n' && c != '\r') url += c;
  }
  return url;
}

bool startsWithFolded(std::string_view text, std::string_view lower) {
  if (text.size() < lower.size()) return false;
  for (std::size_t i = 0; i < lower.size(); ++i) {
    if (lowerAscii(text[i]) != lower[i]) return false;
  }
  return true;
}

}  // namespace

std::string decodedAttributeValue(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size();) {
    const char c = raw[i];
    if (c == '\0') {
      out += kNotAscii;  // the tokenizer makes it U+FFFD
      ++i;
      continue;
    }
    if (c != '&' || i + 1 >= raw.size()) {
      out += c;
      ++i;
      continue;
    }
    if (raw[i + 1] == '#') {
      const std::size_t end = numericReference(raw, i, out);
      if (end != i) {
        i = end;
        continue;
      }
    } else {
      bool matched = false;
      for (const Named& named : kNamed) {
        // The match is case-sensitive, and substr cuts short at the end of raw, so an incomplete
        // name compares unequal.
        if (raw.substr(i + 1, named.name.size()) == named.name) {
          out += named.byte;
          i += 1 + named.name.size();
          matched = true;
          break;
        }
      }
      if (matched) continue;
    }
    // An '&' that starts no known reference stays as a byte of its own, and reading resumes right
    // after it.
    out += c;
    ++i;
  }
  return out;
}

bool isScriptUrl(std::string_view raw) {
  if (!mayBeScriptUrl(raw)) return false;
  // Mostly the first bytes hold no reference and no blank: they are the URL's.
  bool plain = static_cast<unsigned char>(raw[0]) > 0x20;
  // 11 is the length of "javascript:", the longer prefix; a reference or line break further on
  // cannot change the comparison.
  for (std::size_t i = 0; plain && i < 11 && i < raw.size(); ++i) {
    const char c = raw[i];
    plain = c != '&' && c != '\t' && c != '\n' && c != '\r' && c != '\0';
  }
  if (plain) return startsWithFolded(raw, "javascript:") || startsWithFolded(raw, "vbscript:");
  const std::string url = urlText(raw);
  return startsWithFolded(url, "javascript:") || startsWithFolded(url, "vbscript:");
}

bool isRemoteUrl(std::string_view raw) {
  const std::string url = urlText(raw);
  const auto slash = [](char c) { return c == '/' || c == '\\'; };
  if (url.size() >= 2 && slash(url[0]) && slash(url[1])) return true;
  // The colon is part of each prefix, so a relative path such as "http/a" does not match.
  for (const std::string_view scheme : {"http:", "https:", "ftp:", "ws:", "wss:"}) {
    if (startsWithFolded(url, scheme)) return true;
  }
  return false;
}

}  // namespace quillmere
