#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/seal/Tag.h"

namespace quillmere {

// Receives the tags of a page in order.
class TagVisitor {
 public:
  virtual ~TagVisitor() = default;
  virtual void onTag(const Tag& tag) = 0;

 protected:
  // While false, end tags are read but not handed over: a page holds about
  // as many end tags as start tags, and most visitors look at few of them.
  bool m_wantsEndTags = true;

  friend class TagScanner;
};

// Reads a page as the HTML tokenizer does, state by state, and hands every
// start and end tag to a visitor. What the tokenizer reads as text is text
// here too: comments, doctypes and bogus comments, the contents of script
// blocks (with their escaped and double-escaped states), of the raw-text
// elements style, xmp, iframe, noembed and noframes, of title and textarea,
// and everything after a plaintext tag. noscript is read as markup, as a
// browser without scripts reads it. Inside svg and math, where the tree
// builder keeps the tokenizer on markup, the scanner follows the open
// elements as far as that needs: no raw text there, CDATA sections, HTML
// integration points and the HTML tags that break out. A tag that the page ends inside is
// dropped, as the tokenizer drops it. The reading only goes forwards: each
// byte is looked at a small fixed number of times.
class TagScanner {
 public:
  TagScanner(std::string_view page, TagVisitor& visitor) : m_text{page}, m_visitor{visitor} {}

  void run();

  // Reads only the tag, comment or declaration that starts at the '<' at lt
  // (and the text of a raw-text element it opens); returns where reading
  // goes on.
  std::size_t skipAt(std::size_t lt) { return tagOpen(lt); }

  // Bytes looked at, lookahead included: what a test holds against the
  // page's size to show that the reading is linear.
  std::uint64_t steps() const { return m_steps; }

 private:
  std::size_t tagOpen(std::size_t lt);
  std::size_t markupDeclaration(std::size_t lt);
  std::size_t commentFrom(std::size_t p);
  std::size_t pastGreaterThan(std::size_t p);
  // Reads a tag from its name on; returns where it ends, or npos when the
  // page ends inside it.
  std::size_t readTag(std::size_t lt, std::size_t nameBegin, bool endTag);
  std::size_t rawText(std::size_t p, std::string_view name);
  std::size_t scriptData(std::size_t p);
  bool endTagAt(std::size_t lt, std::string_view name);
  std::size_t lettersFrom(std::size_t p);
  std::size_t afterStartTag(std::size_t end);
  void afterEndTag();
  bool inForeign() const {
    return !m_open.empty() && m_open.back().foreign && !m_open.back().integration;
  }

  // Elements open inside an svg or math element, outermost first.
  struct OpenElement {
    char name[16];
    std::size_t length;
    bool foreign;      // an svg or math element, not an HTML one
    bool integration;  // where HTML rules hold again for what it holds
    std::string_view nameView() const { return {name, length}; }
  };
  std::vector<OpenElement> m_open;

  std::string_view m_text;
  TagVisitor& m_visitor;
  Tag m_tag;
  char m_name[16];
  std::uint64_t m_steps = 0;
};

}  // namespace quillmere
