#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace quillmere {

// One attribute of a start tag, as places in the page.
struct TagAttribute {
  std::size_t blanksBegin = 0;  // the blanks and solidi between it and what stands before
  std::size_t nameBegin = 0;
  std::size_t nameEnd = 0;
  std::size_t valueBegin = 0;  // the value without its quotes; both nameEnd without one
  std::size_t valueEnd = 0;
  std::size_t end = 0;  // after the value and its closing quote
  bool hasValue = false;

  // The places lie in the page the tag was read from: no bounds to check.
  std::string_view name(std::string_view page) const {
    return {page.data() + nameBegin, nameEnd - nameBegin};
  }
  std::string_view value(std::string_view page) const {
    return {page.data() + valueBegin, valueEnd - valueBegin};
  }
};

// A start or end tag as the HTML tokenizer emits it: [begin, end) runs from
// its '<' to after its '>'.
struct Tag {
  bool endTag = false;
  bool selfClosing = false;  // ends in "/>"
  bool inForeign = false;    // read inside svg or math content
  std::size_t begin = 0;
  std::size_t end = 0;
  // The name in lower case, empty when it is longer than any name the rules
  // look for.
  std::string_view name;
  std::vector<TagAttribute> attributes;  // of a start tag; an end tag's are not kept

  // The first attribute of that name (lower case), or nullptr.
  const TagAttribute* find(std::string_view page, std::string_view lowerName) const;
};

// What the tokenizer's states do with a byte, as bits, for loops that look
// at every byte of a tag.
enum TagByte : unsigned char {
  KTagBlank = 1,     // whitespace; a CR counts, as the input stream makes it an LF
  KEndsName = 2,     // ends a tag name: blanks, '/', '>'
  KEndsAttName = 4,  // ends an attribute name: those and '='
  KEndsUnquoted = 8  // ends an unquoted value: blanks, '>'
};

inline constexpr std::array<unsigned char, 256> kTagBytes = [] {
  std::array<unsigned char, 256> bytes{};
  for (const unsigned char c : {' ', '\n', '\t', '\r', '\f'}) {
    bytes[c] = KTagBlank | KEndsName | KEndsAttName | KEndsUnquoted;
  }
  bytes['/'] = KEndsName | KEndsAttName;
  bytes['>'] = KEndsName | KEndsAttName | KEndsUnquoted;
  bytes['='] = KEndsAttName;
  return bytes;
}();

inline bool hasTagByte(char c, TagByte kind) {
  return (kTagBytes[static_cast<unsigned char>(c)] & kind) != 0;
}

inline bool isHtmlBlank(char c) {
  return hasTagByte(c, KTagBlank);
}

// True when a and the lower-case b are equal, ASCII letters in either case.
inline bool equalsFolded(std::string_view a, std::string_view lowerB) {
  if (a.size() != lowerB.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char c = a[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) != lowerB[i]) return false;
  }
  return true;
}

// Lower-case letters as bits, for FirstLetterIn.
constexpr std::uint32_t letterBits(std::string_view letters) {
  std::uint32_t bits = 0;
  for (const char c : letters) bits |= 1u << (c - 'a');
  return bits;
}

// True when name starts with one of the letters (letterBits): one test that
// rules out most names before any is compared.
inline bool firstLetterIn(std::string_view name, std::uint32_t letters) {
  if (name.empty()) return false;
  const auto at = static_cast<unsigned>(name[0] - 'a');
  return at < 26 && (letters >> at & 1) != 0;
}

// True when name is one of names.
inline bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  for (const std::string_view n : names) {
    if (name == n) return true;
  }
  return false;
}

}  // namespace quillmere
