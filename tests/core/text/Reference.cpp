#include "Reference.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace reference {

namespace {

char fold(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// 1-based position of marker in text at or after from, 0 when absent.
std::size_t pos(const std::string& marker, const std::string& text, std::size_t from) {
  if (marker.empty()) return 0;
  for (std::size_t i = from; i + marker.size() - 1 <= text.size(); ++i) {
    bool match = true;
    for (std::size_t j = 0; j < marker.size() && match; ++j) {
      match = fold(text[i - 1 + j]) == fold(marker[j]);
    }
    if (match) return i;
  }
  return 0;
}

bool blank(const std::string& s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) > 32) return false;
  }
  return true;
}

bool brk(char c) {
  return c == '\r' || c == '\n';
}

bool wholeLine(std::size_t open, std::size_t close, std::size_t closeLen, const std::string& t) {
  if (open < 1 || open > close) return false;
  if (!(open == 1 || brk(t[open - 2]))) return false;
  if (t.size() < close + closeLen + 1) return false;
  return brk(t[close + closeLen - 1]) && brk(t[close + closeLen]);
}

// A text of the cleaner with, for every byte, where it came from: -1 for a
// byte of a line, the number of the page's line break for the CR and LF
// written for it, kAdded for the CR LF added after a last line without one.
// Every cut and deletion of the rules is made on both.
constexpr int kAdded = -2;

struct Text {
  std::string bytes;
  std::vector<int> from;

  std::size_t size() const { return bytes.size(); }
  Text substr(std::size_t pos, std::size_t len = std::string::npos) const {
    len = std::min(len, size() - pos);
    return {bytes.substr(pos, len), {from.begin() + pos, from.begin() + pos + len}};
  }
  void erase(std::size_t pos, std::size_t len) {
    len = std::min(len, size() - pos);
    bytes.erase(pos, len);
    from.erase(from.begin() + pos, from.begin() + pos + len);
  }
  Text operator+(const Text& other) const {
    Text joined = *this;
    joined.bytes += other.bytes;
    joined.from.insert(joined.from.end(), other.from.begin(), other.from.end());
    return joined;
  }
};

struct Line {
  std::string bytes;
  std::string end;  // the break that ends it, as it was; empty for a last line without one
};

std::vector<Line> splitLines(const std::string& s) {
  std::vector<Line> lines;
  std::string line;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '\r' || s[i] == '\n') {
      const std::size_t n = (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
      lines.push_back({line, s.substr(i, n)});
      line.clear();
      i += n;
    } else {
      line.push_back(s[i++]);
    }
  }
  if (!line.empty()) lines.push_back({line, ""});
  return lines;
}

Text joinLines(const std::vector<Line>& lines) {
  Text t;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    t.bytes += lines[k].bytes + "\r\n";
    t.from.insert(t.from.end(), lines[k].bytes.size(), -1);
    t.from.insert(t.from.end(), 2, lines[k].end.empty() ? kAdded : static_cast<int>(k));
  }
  return t;
}

Text plain(const std::string& s) {
  return {s, std::vector<int>(s.size(), -1)};
}

std::int64_t removeBlocks(const std::string& open, const std::string& close, Text& text) {
  if (blank(text.bytes) || blank(open) || blank(close)) return 0;
  Text w = text;
  std::int64_t count = 0;
  std::size_t o = pos(open, w.bytes, 1);
  std::size_t c = o ? pos(close, w.bytes, o + open.size()) : 0;
  while (o > 0 && o < c) {
    if (wholeLine(o, c, close.size(), w.bytes)) {
      w.erase(o - 1, c + close.size() + 1 - o + 1);
    } else {
      w.erase(o - 1, c + close.size() - 1 - o + 1);
    }
    ++count;
    o = pos(open, w.bytes, 1);
    c = o ? pos(close, w.bytes, o + open.size()) : 0;
  }
  text = w;
  return count;
}

struct Cleaner {
  Counts c;
  bool allStyles = true;

  void scripts(Text& t) {
    c.scripts += removeBlocks("<script", "</script>", t);
    c.scripts += removeBlocks("<noscript", "</noscript>", t);
  }
  void scriptsOutsideXmp(Text& t) {
    const std::size_t o = pos("<xmp", t.bytes, 1);
    const std::size_t cl = o ? pos("</xmp>", t.bytes, o + 4) : 0;
    if (o && cl) {
      Text before = t.substr(0, o - 1);
      Text prot = t.substr(o - 1, cl + 5 - o + 1);
      Text after = t.substr(cl + 5);
      scripts(before);
      scriptsOutsideXmp(after);
      t = before + prot + after;
    } else {
      scripts(t);
    }
  }
  // With every style block protected, the first closed script or style
  // block, by where it opens, cuts the text.
  void commentsOutsideScripts(Text& t) {
    std::size_t o = pos("<script", t.bytes, 1);
    std::size_t cl = o ? pos("</script>", t.bytes, o + 7) : 0;
    std::size_t closeLen = 9;
    if (allStyles) {
      const std::size_t so = pos("<style", t.bytes, 1);
      const std::size_t sc = so ? pos("</style>", t.bytes, so + 6) : 0;
      if (so > 0 && sc > so && (!(o > 0 && cl > o) || so < o)) {
        o = so;
        cl = sc;
        closeLen = 8;
      }
    }
    if (o > 0 && cl > o) {
      Text before = t.substr(0, o - 1);
      Text prot = t.substr(o - 1, cl + closeLen - 1 - o + 1);
      Text after = t.substr(cl + closeLen - 1);
      c.comments += removeBlocks("<!--", "-->", before);
      commentsOutsideScripts(after);
      t = before + prot + after;
    } else {
      c.comments += removeBlocks("<!--", "-->", t);
    }
  }
  void commentsOutsideXmp(Text& t) {
    const std::size_t o = pos("<xmp", t.bytes, 1);
    const std::size_t cl = o ? pos("</xmp>", t.bytes, o + 4) : 0;
    if (o > 0 && cl > o) {
      Text before = t.substr(0, o - 1);
      Text prot = t.substr(o - 1, cl + 5 - o + 1);
      Text after = t.substr(cl + 5);
      commentsOutsideScripts(before);
      commentsOutsideXmp(after);
      t = before + prot + after;
    } else {
      commentsOutsideScripts(t);
    }
  }
  void commentsOutsideHeadStyle(Text& t) {
    const std::size_t head = pos("</head>", t.bytes, 1);
    const std::size_t o = pos("<style", t.bytes, 1);
    const std::size_t cl = o ? pos("</style>", t.bytes, o + 6) : 0;
    if (o > 0 && cl > o && cl < head) {
      Text before = t.substr(0, o - 1);
      Text prot = t.substr(o - 1, cl + 7 - o + 1);
      Text after = t.substr(cl + 7);
      commentsOutsideScripts(before);
      commentsOutsideXmp(after);
      t = before + prot + after;
    } else {
      commentsOutsideXmp(t);
    }
  }
};

}  // namespace

Kinds kindsOfMode(int removeMode, bool includeIFrames) {
  return {removeMode == 0 || removeMode == 1, includeIFrames || removeMode == 0,
          removeMode == 0 || removeMode == 2};
}

std::int64_t removeTagBlocks(const std::string& open, const std::string& close, std::string& text) {
  Text t = plain(text);
  const std::int64_t count = removeBlocks(open, close, t);
  text = t.bytes;
  return count;
}

std::string cleanPage(const std::string& fileBytes, Kinds kinds, Breaks breaks, Counts& counts,
                      Styles styles) {
  const std::vector<Line> pageLines = splitLines(fileBytes);
  Text text = joinLines(pageLines);
  Cleaner cleaner;
  if (kinds.scripts) cleaner.scriptsOutsideXmp(text);
  cleaner.allStyles = styles == Styles::All;
  if (kinds.comments) {
    if (cleaner.allStyles) {
      cleaner.commentsOutsideXmp(text);
    } else {
      cleaner.commentsOutsideHeadStyle(text);
    }
  }
  if (kinds.iframes) cleaner.c.iframes += removeBlocks("<iframe ", "</iframe>", text);
  counts = cleaner.c;
  const Text written = joinLines(splitLines(text.bytes));
  if (breaks == Breaks::CrLf) return written.bytes;

  // The CR LF result, break by break: every CR LF of the cleaned text stands
  // for the page's break it came from.
  std::string kept;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int from = text.from[i];
    if (from == -1) {
      kept += text.bytes[i];
    } else if (text.bytes[i] == '\r') {
      if (from != kAdded) kept += pageLines[static_cast<std::size_t>(from)].end;
    }
  }
  // Writing the CR LF result added a break to end the text: a removal took
  // the text's last break. That was the page's last break, or the one added
  // after a last line that had none.
  if (written.size() > text.size()) {
    const std::string& last = pageLines.back().end;
    const int lastBreak = static_cast<int>(pageLines.size()) - 1;
    if (!last.empty() && std::count(text.from.begin(), text.from.end(), lastBreak) != 0) {
      throw std::logic_error("CR LF ended a text that still ends in the page's last break");
    }
    kept += last;
  }
  return kept;
}

}  // namespace reference
