#include "core/seal/TagScanner.h"

#include <algorithm>
#include <cstring>

namespace quillmere {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Where a tag name ends.
bool EndsName(char c) {
  return HasTagByte(c, kEndsName);
}

}  // namespace

const TagAttribute* Tag::Find(std::string_view page, std::string_view lowerName) const {
  for (const TagAttribute& a : attributes) {
    if (EqualsFolded(a.Name(page), lowerName)) return &a;
  }
  return nullptr;
}

void TagScanner::Run() {
  const std::size_t n = text_.size();
  std::size_t p = 0;
  const char* t = text_.data();
  while (p < n) {
    // Tags mostly stand a few bytes apart: a short look costs less than a
    // call that sets up a vector search.
    std::size_t at = p;
    const std::size_t near = std::min(n, p + 16);
    while (at < near && t[at] != '<') ++at;
    if (at == near) {
      const void* lt = near < n ? std::memchr(t + near, '<', n - near) : nullptr;
      if (lt == nullptr) {
        steps_ += n - p;
        return;
      }
      at = static_cast<std::size_t>(static_cast<const char*>(lt) - t);
    }
    steps_ += at - p + 1;
    p = TagOpen(at);
  }
}

std::size_t TagScanner::TagOpen(std::size_t lt) {
  const std::size_t n = text_.size();
  if (lt + 1 >= n) return n;
  const char c = text_[lt + 1];
  ++steps_;
  if (c == '!') return MarkupDeclaration(lt);
  if (c == '?') return PastGreaterThan(lt + 2);  // a bogus comment
  if (c == '/') {
    if (lt + 2 >= n) return n;
    const char d = text_[lt + 2];
    ++steps_;
    if (d == '>') return lt + 3;  // "</>" is dropped
    if (!IsAlpha(d)) return PastGreaterThan(lt + 2);
    const std::size_t end = ReadTag(lt, lt + 2, true);
    if (end == kNone) return n;
    AfterEndTag();
    return end;
  }
  if (!IsAlpha(c)) return lt + 1;  // a '<' of the text
  const std::size_t end = ReadTag(lt, lt + 1, false);
  return end == kNone ? n : AfterStartTag(end);
}

bool TagScanner::InForeign() const {
  return !open_.empty() && open_.back().foreign && !open_.back().integration;
}

namespace {

// HTML start tags that end svg or math content wherever they stand in it.
bool BreaksOut(const Tag& tag, std::string_view page) {
  static constexpr std::string_view kNames[] = {
      "b",      "big",  "blockquote", "body",  "br",   "center", "code",    "dd",   "div",
      "dl",     "dt",   "em",         "embed", "h1",   "h2",     "h3",      "h4",   "h5",
      "h6",     "head", "hr",         "i",     "img",  "li",     "listing", "menu", "meta",
      "nobr",   "ol",   "p",          "pre",   "ruby", "s",      "small",   "span", "strong",
      "strike", "sub",  "sup",        "table", "tt",   "u",      "ul",      "var"};
  for (const std::string_view name : kNames) {
    if (tag.name == name) return true;
  }
  return tag.name == "font" &&
         (tag.Find(page, "color") != nullptr || tag.Find(page, "face") != nullptr ||
          tag.Find(page, "size") != nullptr);
}

bool IsVoid(std::string_view name) {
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

std::size_t TagScanner::AfterStartTag(std::size_t end) {
  const std::string_view name = tag_.name;
  auto push = [&](bool foreign, bool integration) {
    if (open_.size() >= kDeepest || name.empty()) return;
    OpenElement e{};
    std::memcpy(e.name, name.data(), name.size());
    e.length = name.size();
    e.foreign = foreign;
    e.integration = integration;
    open_.push_back(e);
  };
  if (InForeign()) {
    if (!BreaksOut(tag_, text_)) {
      // svg's foreignObject, desc and title, MathML's text elements and an
      // annotation-xml that holds HTML let HTML rules in again.
      bool integration = name == "foreignobject" || name == "desc" || name == "title" ||
                         name == "mi" || name == "mo" || name == "mn" || name == "ms" ||
                         name == "mtext";
      if (name == "annotation-xml") {
        const TagAttribute* encoding = tag_.Find(text_, "encoding");
        const std::string_view value = encoding ? encoding->Value(text_) : std::string_view();
        integration =
            EqualsFolded(value, "text/html") || EqualsFolded(value, "application/xhtml+xml");
      }
      if (!tag_.selfClosing) push(true, integration);
      return end;
    }
    while (InForeign()) open_.pop_back();
  }
  if (name == "svg" || name == "math") {
    if (!tag_.selfClosing) push(true, false);
    return end;
  }
  // The tree builder switches the tokenizer to these elements' text; most
  // tags are ruled out by their length and first letter.
  if (name.size() >= 3 && name.size() <= 9 && std::strchr("sxintp", name[0]) != nullptr) {
    if (name == "script") return ScriptData(end);
    if (name == "style" || name == "xmp" || name == "iframe" || name == "noembed" ||
        name == "noframes" || name == "title" || name == "textarea") {
      return RawText(end, name);
    }
    if (name == "plaintext") return text_.size();
  }
  if (!open_.empty() && !IsVoid(name)) push(false, false);
  return end;
}

// The tree builder's end tags, as far as the open elements inside svg and
// math go. Where the current element is foreign, </p> and </br> end the
// foreign content, and any other end tag closes the nearest foreign element
// of its name; failing that, and where the current element is HTML, it
// closes the nearest HTML element of its name, unless an integration point
// (special) stands before it. One that closes nothing here is taken as
// ignored.
void TagScanner::AfterEndTag() {
  if (open_.empty()) return;
  const std::string_view name = tag_.name;
  // End tags follow the foreign rules wherever the current element is
  // foreign, at an integration point too.
  if (open_.back().foreign) {
    if (name == "p" || name == "br") {
      while (InForeign()) open_.pop_back();
      return;
    }
    for (std::size_t i = open_.size(); i-- > 0 && open_[i].foreign;) {
      if (open_[i].Name() == name) {
        open_.resize(i);
        return;
      }
    }
  }
  for (std::size_t i = open_.size(); i-- > 0;) {
    if (!open_[i].foreign && open_[i].Name() == name) {
      open_.resize(i);
      return;
    }
    if (open_[i].integration) return;
  }
}

std::size_t TagScanner::MarkupDeclaration(std::size_t lt) {
  const std::string_view rest = text_.substr(lt + 2);
  steps_ += rest.size() < 2 ? rest.size() : 2;
  if (rest.substr(0, 2) == "--") return CommentFrom(lt + 4);
  if (InForeign() && rest.substr(0, 7) == "[CDATA[") {
    const std::size_t close = text_.find("]]>", lt + 9);
    steps_ += (close == kNone ? text_.size() : close + 3) - lt;
    return close == kNone ? text_.size() : close + 3;
  }
  // A doctype, CDATA outside foreign content and any other declaration all
  // end at the first '>'.
  return PastGreaterThan(lt + 2);
}

// After "<!--": the comment states, which end the comment at "-->" or
// "--!>", and at once for "<!-->" and "<!--->".
std::size_t TagScanner::CommentFrom(std::size_t p) {
  const std::size_t n = text_.size();
  if (p < n && text_[p] == '>') return p + 1;
  if (p + 1 < n && text_[p] == '-' && text_[p + 1] == '>') return p + 2;
  while (p < n) {
    const void* dash = std::memchr(text_.data() + p, '-', n - p);
    if (dash == nullptr) break;
    std::size_t i = static_cast<std::size_t>(static_cast<const char*>(dash) - text_.data());
    const std::size_t first = i;
    while (i < n && text_[i] == '-') ++i;
    steps_ += i - p + 2;
    if (i - first >= 2 && i < n) {
      if (text_[i] == '>') return i + 1;
      if (text_[i] == '!' && i + 1 < n && text_[i + 1] == '>') return i + 2;
    }
    p = i;
  }
  steps_ += n - p;
  return n;
}

std::size_t TagScanner::PastGreaterThan(std::size_t p) {
  const std::size_t n = text_.size();
  if (p >= n) return n;
  const void* gt = std::memchr(text_.data() + p, '>', n - p);
  const std::size_t at =
      gt == nullptr ? n : static_cast<std::size_t>(static_cast<const char*>(gt) - text_.data());
  steps_ += at - p + 1;
  return gt == nullptr ? n : at + 1;
}

std::size_t TagScanner::ReadTag(std::size_t lt, std::size_t nameBegin, bool endTag) {
  const std::size_t n = text_.size();
  const char* t = text_.data();
  std::size_t p = nameBegin;
  while (p < n && !EndsName(t[p])) ++p;
  steps_ += p - nameBegin + 1;
  if (p >= n) return kNone;
  const std::size_t nameLength = p - nameBegin;
  if (nameLength < sizeof name_) {
    for (std::size_t i = 0; i < nameLength; ++i) name_[i] = Lower(t[nameBegin + i]);
    tag_.name = std::string_view(name_, nameLength);
  } else {
    tag_.name = {};
  }
  tag_.endTag = endTag;
  tag_.selfClosing = false;
  tag_.begin = lt;
  tag_.attributes.clear();

  std::size_t tokenEnd = p;  // after the name or the last attribute
  for (;;) {
    // Before an attribute name; a solidus not before '>' is passed over.
    const std::size_t from = p;
    while (p < n && (IsHtmlBlank(t[p]) || (t[p] == '/' && p + 1 < n && t[p + 1] != '>'))) ++p;
    steps_ += p - from + 1;
    if (p >= n) return kNone;
    if (t[p] == '/') {  // before '>', or at the end of the page
      if (p + 1 >= n) return kNone;
      p += 2;
      tag_.selfClosing = true;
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
    while (p < n && !HasTagByte(t[p], kEndsAttName)) ++p;
    a.nameEnd = p;
    a.valueBegin = a.valueEnd = a.end = p;
    // After the name.
    while (p < n && IsHtmlBlank(t[p])) ++p;
    steps_ += p - nameFrom + 1;
    if (p >= n) return kNone;
    if (t[p] == '=') {
      ++p;
      const std::size_t valueFrom = p;
      while (p < n && IsHtmlBlank(t[p])) ++p;
      steps_ += p - valueFrom + 1;
      if (p >= n) return kNone;
      const char q = t[p];
      if (q == '"' || q == '\'') {
        const void* close = std::memchr(t + p + 1, q, n - p - 1);
        if (close == nullptr) {
          steps_ += n - p;
          return kNone;
        }
        a.valueBegin = p + 1;
        a.valueEnd = static_cast<std::size_t>(static_cast<const char*>(close) - t);
        a.end = a.valueEnd + 1;
        steps_ += a.end - p;
        p = a.end;
      } else if (q == '>') {  // "name=>": an empty value
        a.end = p;
      } else {
        a.valueBegin = p;
        while (p < n && !HasTagByte(t[p], kEndsUnquoted)) ++p;
        steps_ += p - a.valueBegin + 1;
        if (p >= n) return kNone;
        a.valueEnd = a.end = p;
      }
      a.hasValue = true;
    }
    tokenEnd = a.end;
    if (!endTag) tag_.attributes.push_back(a);
  }
  tag_.end = p;
  tag_.inForeign = InForeign();
  visitor_.OnTag(tag_);
  return p;
}

// True when "</" + name (in either case) and a byte that ends a tag name
// stand at lt: the end tag that closes raw text.
bool TagScanner::EndTagAt(std::size_t lt, std::string_view name) {
  const std::size_t n = text_.size();
  const std::size_t after = lt + 2 + name.size();
  if (after >= n || text_[lt + 1] != '/') return false;
  steps_ += name.size() + 2;
  return EqualsFolded(text_.substr(lt + 2, name.size()), name) && EndsName(text_[after]);
}

std::size_t TagScanner::RawText(std::size_t p, std::string_view name) {
  const std::size_t n = text_.size();
  // The name lives in name_, which the end tag's reading overwrites.
  char closing[16];
  std::memcpy(closing, name.data(), name.size());
  const std::string_view wanted(closing, name.size());
  while (p < n) {
    const void* lt = std::memchr(text_.data() + p, '<', n - p);
    if (lt == nullptr) break;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(lt) - text_.data());
    steps_ += at - p + 1;
    if (EndTagAt(at, wanted)) {
      const std::size_t end = ReadTag(at, at + 2, true);
      return end == kNone ? n : end;
    }
    p = at + 1;
  }
  steps_ += n - p;
  return n;
}

std::size_t TagScanner::LettersFrom(std::size_t p) {
  const std::size_t from = p;
  while (p < text_.size() && IsAlpha(text_[p])) ++p;
  steps_ += p - from + 1;
  return p;
}

// The script data states: "<!--" enters the escaped state, where
// "<script" followed by a name's end enters the double-escaped state, in
// which "</script>" does not end the block; "</script" leaves it again and
// "-->" leaves both.
std::size_t TagScanner::ScriptData(std::size_t p) {
  const std::size_t n = text_.size();
  const char* t = text_.data();
  constexpr std::string_view kScript = "script";
  enum class State { Plain, Escaped, DoubleEscaped } state = State::Plain;
  int dashes = 0;
  while (p < n) {
    if (state == State::Plain) {
      const void* lt = std::memchr(t + p, '<', n - p);
      if (lt == nullptr) break;
      const auto at = static_cast<std::size_t>(static_cast<const char*>(lt) - t);
      steps_ += at - p + 1;
      if (EndTagAt(at, kScript)) {
        const std::size_t end = ReadTag(at, at + 2, true);
        return end == kNone ? n : end;
      }
      steps_ += 3;
      if (text_.substr(at + 1, 3) == "!--") {
        state = State::Escaped;
        dashes = 2;
        p = at + 4;
      } else {
        p = at + 1;
      }
      continue;
    }
    const char c = t[p];
    ++steps_;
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
      if (EndTagAt(p, kScript)) {
        const std::size_t end = ReadTag(p, p + 2, true);
        return end == kNone ? n : end;
      }
      if (IsAlpha(t[p + 1])) {
        const std::size_t end = LettersFrom(p + 1);
        if (end < n && EndsName(t[end]) &&
            EqualsFolded(text_.substr(p + 1, end - p - 1), kScript)) {
          state = State::DoubleEscaped;
        }
        p = end;
        continue;
      }
    } else if (t[p + 1] == '/') {
      const std::size_t end = LettersFrom(p + 2);
      if (end < n && EndsName(t[end]) && EqualsFolded(text_.substr(p + 2, end - p - 2), kScript)) {
        state = State::Escaped;
      }
      p = end;
      continue;
    }
    ++p;
  }
  steps_ += n > p ? n - p : 0;
  return n;
}

}  // namespace quillmere
