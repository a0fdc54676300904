#pragma once

#include <cstddef>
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

  std::string_view Name(std::string_view page) const {
    return page.substr(nameBegin, nameEnd - nameBegin);
  }
  std::string_view Value(std::string_view page) const {
    return page.substr(valueBegin, valueEnd - valueBegin);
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
  const TagAttribute* Find(std::string_view page, std::string_view lowerName) const;
};

// The tokenizer's whitespace; a CR counts, as the input stream makes it an LF.
bool IsHtmlBlank(char c);

// True when a and the lower-case b are equal, ASCII letters in either case.
bool EqualsFolded(std::string_view a, std::string_view lowerB);

}  // namespace quillmere
