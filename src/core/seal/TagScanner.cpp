#include "core/seal/TagScanner.h"

#include <algorithm>
#include <cstring>

#include "core/text/VectorPaths.h"

namespace quillmere {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The first letters of the elements whose text is raw (script, style, xmp,
// iframe, noembed, noframes, title, textarea, plaintext), and of svg and math.
constexpr std::uint32_t kRawText = letterBits("sxintp");
constexpr std::uint32_t kRawTextOrForeign = kRawText | letterBits("m");

bool isAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Where a tag name ends.
bool endsName(char c) {
  return hasTagByte(c, KEndsName);
}

#if QUILLMERE_HAVE_SSE2_PATH
// Bit k for each of at[0, 32) that is c.
inline unsigned bytesOf32(const char* at, char c) {
  const __m128i wanted = _mm_set1_epi8(c);
  const auto low = static_cast<unsigned>(_mm_movemask_epi8(
      _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), wanted)));
  const auto high = static_cast<unsigned>(_mm_movemask_epi8(
      _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16)), wanted)));
  return low | high << 16;
}
#endif

// Where the next c stands in [p, n), or n, for an attribute's value, which
// is mostly short: as for the next '<', one compare of the next 32 bytes
// before a longer search.
std::size_t nextOf(const char* t, std::size_t p, std::size_t n, char c) {
#if QUILLMERE_HAVE_SSE2_PATH
  if (p + 32 <= n) {
    const unsigned bits = bytesOf32(t + p, c);
    if (bits != 0) return p + static_cast<std::size_t>(__builtin_ctz(bits));
    p += 32;
  }
#endif
  const void* at = p < n ? std::memchr(t + p, c, n - p) : nullptr;
  return at == nullptr ? n : static_cast<std::size_t>(static_cast<const char*>(at) - t);
}

}  // namespace

const TagAttribute* Tag::find(std::string_view page, std::string_view lowerName) const {
  for (const TagAttribute& a : attributes) {
    if (equalsFolded(a.name(page), lowerName)) return &a;
  }
  return nullptr;
}

void TagScanner::run() {
  const std::size_t n = m_text.size();
  std::size_t p = 0;
  const char* t = m_text.data();
  while (p < n) {
    // Tags mostly stand a few bytes apart: one compare of the next 32 bytes
    // costs less than a call that sets up a longer search, and less than
    // the branch a byte that the processor mispredicts at every tag.
    std::size_t at = p;
    const std::size_t near = std::min(n, p + 32);
#if QUILLMERE_HAVE_SSE2_PATH
    if (near == p + 32) {
      const unsigned bits = bytesOf32(t + p, '<');
      at = bits != 0 ? p + static_cast<std::size_t>(__builtin_ctz(bits)) : near;
    }
#endif
    while (at < near && t[at] != '<') ++at;
    if (at == near) {
      const void* lt = near < n ? std::memchr(t + near, '<', n - near) : nullptr;
      if (lt == nullptr) {
        m_steps += n - p;
        return;
      }
      at = static_cast<std::size_t>(static_cast<const char*>(lt) - t);
    }
    m_steps += at - p + 1;
    p = tagOpen(at);
  }
}

std::size_t TagScanner::tagOpen(std::size_t lt) {
  const std::size_t n = m_text.size();
  if (lt + 1 >= n) return n;
  const char c = m_text[lt + 1];
  ++m_steps;
  if (c == '!') return markupDeclaration(lt);
  if (c == '?') return pastGreaterThan(lt + 2);  // a bogus comment
  if (c == '/') {
    if (lt + 2 >= n) return n;
    const char d = m_text[lt + 2];
    ++m_steps;
    if (d == '>') return lt + 3;  // "</>" is dropped
    if (!isAlpha(d)) return pastGreaterThan(lt + 2);
    if (m_open.empty() && !m_visitor.m_wantsEndTags) {
      // An end tag that nothing looks at, and mostly one without
      // attributes: only where it ends matters.
      const char* t = m_text.data();
      std::size_t p = lt + 3;
      while (p < n && !endsName(t[p])) ++p;
      if (p < n && t[p] == '>') {
        m_steps += p - lt - 1;
        return p + 1;
      }
    }
    const std::size_t end = readTag(lt, lt + 2, true);
    if (end == kNone) return n;
    if (!m_open.empty()) afterEndTag();
    return end;
  }
  if (!isAlpha(c)) return lt + 1;  // a '<' of the text
  const std::size_t end = readTag(lt, lt + 1, false);
  if (end == kNone) return n;
  // Outside svg and math, only svg, math and the elements of raw text
  // change how reading goes on: most tags are ruled out here, by the same
  // length and first letter that AfterStartTag tests.
  const std::string_view name = m_tag.name;
  if (m_open.empty() &&
      !(name.size() >= 3 && name.size() <= 9 && firstLetterIn(name, kRawTextOrForeign))) {
    return end;
  }
  return afterStartTag(end);
}

namespace {

// HTML start tags that end svg or math content wherever they stand in it,
// by length: a tag inside svg is mostly a path or a g, compared with few.
bool breaksOut(const Tag& tag, std::string_view page) {
  const std::string_view name = tag.name;
  switch (name.size()) {
    case 1:
      return isOneOf(name, {"b", "i", "p", "s", "u"});
    case 2:
      return isOneOf(name, {"br", "dd", "dl", "dt", "em", "h1", "h2", "h3", "h4", "h5", "h6", "hr",
                            "li", "ol", "tt", "ul"});
    case 3:
      return isOneOf(name, {"big", "div", "img", "pre", "sub", "sup", "var"});
    case 4:
      if (name == "font") {
        return tag.find(page, "color") != nullptr || tag.find(page, "face") != nullptr ||
               tag.find(page, "size") != nullptr;
      }
      return isOneOf(name, {"body", "code", "head", "menu", "meta", "nobr", "ruby", "span"});
    case 5:
      return isOneOf(name, {"embed", "small", "table"});
    case 6:
      return isOneOf(name, {"center", "strike", "strong"});
    case 7:
      return name == "listing";
    case 10:
      return name == "blockquote";
    default:
      return false;
  }
}

bool isVoid(std::string_view name) {
  static constexpr std::string_view kVoid[] = {"area", "base",  "br",     "col",    "embed",
                                               "hr",   "img",   "input",  "keygen", "link",
                                               "meta", "param", "source", "track",  "wbr"};
  for (const std::string_view v : kVoid) {
    if (name == v) return true;
  }
  return false;
}

// Deeper than this, browsers hang elements beside each other, not inside.
constexpr std::size_t kDeepest = 512;

}  // namespace

std::size_t TagScanner::afterStartTag(std::size_t end) {
  const std::string_view name = m_tag.name;
  auto push = [&](bool foreign, bool integration) {
    if (m_open.size() >= kDeepest || name.empty()) return;
    OpenElement e{};
    std::memcpy(e.name, name.data(), name.size());
    e.length = name.size();
    e.foreign = foreign;
    e.integration = integration;
    m_open.push_back(e);
  };
  if (inForeign()) {
    if (!breaksOut(m_tag, m_text)) {
      // svg's foreignObject, desc and title, MathML's text elements and an
      // annotation-xml that holds HTML let HTML rules in again.
      bool integration = name == "foreignobject" || name == "desc" || name == "title" ||
                         name == "mi" || name == "mo" || name == "mn" || name == "ms" ||
                         name == "mtext";
      if (name == "annotation-xml") {
        const TagAttribute* encoding = m_tag.find(m_text, "encoding");
        const std::string_view value = encoding ? encoding->value(m_text) : std::string_view();
        integration =
            equalsFolded(value, "text/html") || equalsFolded(value, "application/xhtml+xml");
      }
      if (!m_tag.selfClosing) push(true, integration);
      return end;
    }
    while (inForeign()) m_open.pop_back();
  }
  if (name == "svg" || name == "math") {
    if (!m_tag.selfClosing) push(true, false);
    return end;
  }
  // The tree builder switches the tokenizer to these elements' text; most
  // tags are ruled out by their length and first letter.
  if (name.size() >= 3 && name.size() <= 9 && firstLetterIn(name, kRawText)) {
    if (name == "script") return scriptData(end);
    if (name == "style" || name == "xmp" || name == "iframe" || name == "noembed" ||
        name == "noframes" || name == "title" || name == "textarea") {
      return rawText(end, name);
    }
    if (name == "plaintext") return m_text.size();
  }
  if (!m_open.empty() && !isVoid(name)) push(false, false);
  return end;
}

// The tree builder's end tags, as far as the open elements inside svg and
// math go. Where the current element is foreign, </p> and </br> end the
// foreign content, and any other end tag closes the nearest foreign element
// of its name; failing that, and where the current element is HTML, it
// closes the nearest HTML element of its name, unless an integration point
// (special) stands before it. One that closes nothing here is taken as
// ignored.
void TagScanner::afterEndTag() {
  if (m_open.empty()) return;
  const std::string_view name = m_tag.name;
  // End tags follow the foreign rules wherever the current element is
  // foreign, at an integration point too.
  if (m_open.back().foreign) {
    if (name == "p" || name == "br") {
      while (inForeign()) m_open.pop_back();
      return;
    }
    for (std::size_t i = m_open.size(); i-- > 0 && m_open[i].foreign;) {
      if (m_open[i].nameView() == name) {
        m_open.resize(i);
        return;
      }
    }
  }
  for (std::size_t i = m_open.size(); i-- > 0;) {
    if (!m_open[i].foreign && m_open[i].nameView() == name) {
      m_open.resize(i);
      return;
    }
    if (m_open[i].integration) return;
  }
}

std::size_t TagScanner::markupDeclaration(std::size_t lt) {
  const std::string_view rest = m_text.substr(lt + 2);
  m_steps += rest.size() < 2 ? rest.size() : 2;
  if (rest.substr(0, 2) == "--") return commentFrom(lt + 4);
  if (inForeign() && rest.substr(0, 7) == "[CDATA[") {
    const std::size_t close = m_text.find("]]>", lt + 9);
    m_steps += (close == kNone ? m_text.size() : close + 3) - lt;
    return close == kNone ? m_text.size() : close + 3;
  }
  // A doctype, CDATA outside foreign content and any other declaration all
  // end at the first '>'.
  return pastGreaterThan(lt + 2);
}

// After "<!--": the comment states, which end the comment at "-->" or
// "--!>", and at once for "<!-->" and "<!--->".
std::size_t TagScanner::commentFrom(std::size_t p) {
  const std::size_t n = m_text.size();
  if (p < n && m_text[p] == '>') return p + 1;
  if (p + 1 < n && m_text[p] == '-' && m_text[p + 1] == '>') return p + 2;
  while (p < n) {
    const void* dash = std::memchr(m_text.data() + p, '-', n - p);
    if (dash == nullptr) break;
    std::size_t i = static_cast<std::size_t>(static_cast<const char*>(dash) - m_text.data());
    const std::size_t first = i;
    while (i < n && m_text[i] == '-') ++i;
    m_steps += i - p + 2;
    if (i - first >= 2 && i < n) {
      if (m_text[i] == '>') return i + 1;
      if (m_text[i] == '!' && i + 1 < n && m_text[i + 1] == '>') return i + 2;
    }
    p = i;
  }
  m_steps += n - p;
  return n;
}

std::size_t TagScanner::pastGreaterThan(std::size_t p) {
  const std::size_t n = m_text.size();
  if (p >= n) return n;
  const void* gt = std::memchr(m_text.data() + p, '>', n - p);
  const std::size_t at =
      gt == nullptr ? n : static_cast<std::size_t>(static_cast<const char*>(gt) - m_text.data());
  m_steps += at - p + 1;
  return gt == nullptr ? n : at + 1;
}

std::size_t TagScanner::readTag(std::size_t lt, std::size_t nameBegin, bool endTag) {
  const std::size_t n = m_text.size();
  const char* t = m_text.data();
  // Counted here and added once: the member would be written back at every
  // count, since the name's bytes are stored through a char pointer.
  std::uint64_t steps = 0;
  struct AddSteps {
    std::uint64_t& total;
    std::uint64_t& steps;
    ~AddSteps() { total += steps; }
  } addSteps{m_steps, steps};
  std::size_t p = nameBegin;
  while (p < n && !endsName(t[p])) ++p;
  steps += p - nameBegin + 1;
  if (p >= n) return kNone;
  const std::size_t nameLength = p - nameBegin;
  if (nameLength < sizeof m_name) {
#if QUILLMERE_HAVE_SSE2_PATH
    // All sixteen at once: the loop's end would be mispredicted at every tag.
    if (nameBegin + sizeof m_name <= n) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + nameBegin));
      const __m128i upper = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('A' - 1)),
                                          _mm_cmplt_epi8(v, _mm_set1_epi8('Z' + 1)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(m_name),
                       _mm_add_epi8(v, _mm_and_si128(upper, _mm_set1_epi8(0x20))));
    } else
#endif
      for (std::size_t i = 0; i < nameLength; ++i) m_name[i] = lower(t[nameBegin + i]);
    m_tag.name = std::string_view(m_name, nameLength);
  } else {
    m_tag.name = {};
  }
  m_tag.endTag = endTag;
  m_tag.selfClosing = false;
  m_tag.begin = lt;
  m_tag.attributes.clear();

  std::size_t tokenEnd = p;  // after the name or the last attribute
  for (;;) {
    // Before an attribute name; a solidus not before '>' is passed over.
    const std::size_t from = p;
    while (p < n && (isHtmlBlank(t[p]) || (t[p] == '/' && p + 1 < n && t[p + 1] != '>'))) ++p;
    steps += p - from + 1;
    if (p >= n) return kNone;
    if (t[p] == '/') {  // before '>', or at the end of the page
      if (p + 1 >= n) return kNone;
      p += 2;
      m_tag.selfClosing = true;
      break;
    }
    if (t[p] == '>') {
      ++p;
      break;
    }
    TagAttribute a;
    a.blanksBegin = tokenEnd;
    a.nameBegin = p;
    ++p;  // the first byte belongs to the name, even an '='
    const std::size_t nameFrom = p;
    while (p < n && !hasTagByte(t[p], KEndsAttName)) ++p;
    a.nameEnd = p;
    a.valueBegin = a.valueEnd = a.end = p;
    // After the name.
    while (p < n && isHtmlBlank(t[p])) ++p;
    steps += p - nameFrom + 1;
    if (p >= n) return kNone;
    if (t[p] == '=') {
      ++p;
      const std::size_t valueFrom = p;
      while (p < n && isHtmlBlank(t[p])) ++p;
      steps += p - valueFrom + 1;
      if (p >= n) return kNone;
      const char q = t[p];
      if (q == '"' || q == '\'') {
        const std::size_t close = nextOf(t, p + 1, n, q);
        if (close == n) {
          steps += n - p;
          return kNone;
        }
        a.valueBegin = p + 1;
        a.valueEnd = close;
        a.end = a.valueEnd + 1;
        steps += a.end - p;
        p = a.end;
      } else if (q == '>') {  // "name=>": an empty value
        a.end = p;
      } else {
        a.valueBegin = p;
        while (p < n && !hasTagByte(t[p], KEndsUnquoted)) ++p;
        steps += p - a.valueBegin + 1;
        if (p >= n) return kNone;
        a.valueEnd = a.end = p;
      }
      a.hasValue = true;
    }
    tokenEnd = a.end;
    if (!endTag) m_tag.attributes.push_back(a);
  }
  m_tag.end = p;
  m_tag.inForeign = inForeign();
  if (!endTag || m_visitor.m_wantsEndTags) m_visitor.onTag(m_tag);
  return p;
}

// True when "</" + name (in either case) and a byte that ends a tag name
// stand at lt: the end tag that closes raw text.
bool TagScanner::endTagAt(std::size_t lt, std::string_view name) {
  const std::size_t n = m_text.size();
  const std::size_t after = lt + 2 + name.size();
  if (after >= n || m_text[lt + 1] != '/') return false;
  m_steps += name.size() + 2;
  return equalsFolded(m_text.substr(lt + 2, name.size()), name) && endsName(m_text[after]);
}

std::size_t TagScanner::rawText(std::size_t p, std::string_view name) {
  const std::size_t n = m_text.size();
  // The name lives in name_, which the end tag's reading overwrites.
  char closing[16];
  std::memcpy(closing, name.data(), name.size());
  const std::string_view wanted(closing, name.size());
  while (p < n) {
    const void* lt = std::memchr(m_text.data() + p, '<', n - p);
    if (lt == nullptr) break;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(lt) - m_text.data());
    m_steps += at - p + 1;
    if (endTagAt(at, wanted)) {
      const std::size_t end = readTag(at, at + 2, true);
      return end == kNone ? n : end;
    }
    p = at + 1;
  }
  m_steps += n - p;
  return n;
}

std::size_t TagScanner::lettersFrom(std::size_t p) {
  const std::size_t from = p;
  while (p < m_text.size() && isAlpha(m_text[p])) ++p;
  m_steps += p - from + 1;
  return p;
}

// The script data states: "<!--" enters the escaped state, where
// "<script" followed by a name's end enters the double-escaped state, in
// which "</script>" does not end the block; "</script" leaves it again and
// "-->" leaves both.
std::size_t TagScanner::scriptData(std::size_t p) {
  const std::size_t n = m_text.size();
  const char* t = m_text.data();
  constexpr std::string_view kScript = "script";
  enum class State { Plain, Escaped, DoubleEscaped } state = State::Plain;
  int dashes = 0;
  while (p < n) {
    if (state == State::Plain) {
      const void* lt = std::memchr(t + p, '<', n - p);
      if (lt == nullptr) break;
      const auto at = static_cast<std::size_t>(static_cast<const char*>(lt) - t);
      m_steps += at - p + 1;
      if (endTagAt(at, kScript)) {
        const std::size_t end = readTag(at, at + 2, true);
        return end == kNone ? n : end;
      }
      m_steps += 3;
      if (m_text.substr(at + 1, 3) == "!--") {
        state = State::Escaped;
        dashes = 2;
        p = at + 4;
      } else {
        p = at + 1;
      }
      continue;
    }
    const char c = t[p];
    ++m_steps;
    if (c == '-') {
      ++dashes;
      ++p;
      continue;
    }
    if (c == '>' && dashes >= 2) {
      state = State::Plain;
      dashes = 0;
      ++p;
      continue;
    }
    dashes = 0;
    if (c != '<' || p + 1 >= n) {
      ++p;
      continue;
    }
    if (state == State::Escaped) {
      if (endTagAt(p, kScript)) {
        const std::size_t end = readTag(p, p + 2, true);
        return end == kNone ? n : end;
      }
      if (isAlpha(t[p + 1])) {
        const std::size_t end = lettersFrom(p + 1);
        if (end < n && endsName(t[end]) &&
            equalsFolded(m_text.substr(p + 1, end - p - 1), kScript)) {
          state = State::DoubleEscaped;
        }
        p = end;
        continue;
      }
    } else if (t[p + 1] == '/') {
      const std::size_t end = lettersFrom(p + 2);
      if (end < n && endsName(t[end]) && equalsFolded(m_text.substr(p + 2, end - p - 2), kScript)) {
        state = State::Escaped;
      }
      p = end;
      continue;
    }
    ++p;
  }
  m_steps += n > p ? n - p : 0;
  return n;
}

}  // namespace quillmere
