/*
 * Implements the reference cleaner with plain searches and string copies. CleanPage brings the
 * line ends to CR LF, runs the passes chosen by the mode and splits and joins the lines once more.
 * The passes cut the text at protected blocks, clean the pieces separately through RemoveTagBlocks
 * and join them again. Positions are 1-based throughout, with 0 for "not found", so each index
 * into a string subtracts one.
 */
#include "Reference.h"

#include <vector>

namespace reference {

namespace {

// Folds ASCII letters alone, so bytes of multi-byte characters compare exactly and the locale has
// no say.
char Fold(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// 1-based position of marker in text at or after from, 0 when absent.
std::size_t Pos(const std::string& marker, const std::string& text, std::size_t from) {
  // This also keeps marker.size() - 1 below from wrapping around.
  if (marker.empty()) return 0;
  for (std::size_t i = from; i + marker.size() - 1 <= text.size(); ++i) {
    bool match = true;
    for (std::size_t j = 0; j < marker.size() && match; ++j) {
      match = Fold(text[i - 1 + j]) == Fold(marker[j]);
    }
    if (match) return i;
  }
  return 0;
}

bool Blank(const std::string& s) {
  for (char c : s) {
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass
    // for a blank.
    if (static_cast<unsigned char>(c) > 32) return false;
  }
  return true;
}

bool Brk(char c) {
  return c == '\r' || c == '\n';
}

// True when the block starts a line and two break characters follow it. In "<script>a</script>"
// plus CR LF, open is 1, close 10 and closeLen 9, so the text needs at least 20 bytes and the
// breaks sit at indexes 18 and 19.
bool WholeLine(std::size_t open, std::size_t close, std::size_t closeLen, const std::string& t) {
  if (open < 1 || open > close) return false;
  if (!(open == 1 || Brk(t[open - 2]))) return false;
  if (t.size() < close + closeLen + 1) return false;
  return Brk(t[close + closeLen - 1]) && Brk(t[close + closeLen]);
}

std::vector<std::string> SplitLines(const std::string& s) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '\r' || s[i] == '\n') {
      lines.push_back(line);
      line.clear();
      // CR LF is one break, but LF CR is two and leaves an empty line between them.
      i += (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
    } else {
      line.push_back(s[i++]);
    }
  }
  // A final break adds no extra line, and empty input gives no lines at all.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

struct Cleaner {
  Counts c;

  // Scripts go first, so one inside a noscript block is counted by itself before the block is
  // removed.
  void Scripts(std::string& t) {
    c.scripts += RemoveTagBlocks("<script", "</script>", t);
    c.scripts += RemoveTagBlocks("<noscript", "</noscript>", t);
  }
  void ScriptsOutsideXmp(std::string& t) {
    const std::size_t o = Pos("<xmp", t, 1);
    const std::size_t cl = o ? Pos("</xmp>", t, o + 4) : 0;
    if (o && cl) {
      // Each piece is cleaned as a text of its own, so a block cannot open before the xmp and
      // close after it, and a block right behind the xmp counts as starting a line.
      std::string before = t.substr(0, o - 1);
      std::string prot = t.substr(o - 1, cl + 5 - o + 1);
      std::string after = t.substr(cl + 5);
      Scripts(before);
      ScriptsOutsideXmp(after);
      t = before + prot + after;
    } else {
      Scripts(t);
    }
  }
  void CommentsOutsideScripts(std::string& t) {
    const std::size_t o = Pos("<script", t, 1);
    const std::size_t cl = o ? Pos("</script>", t, o + 7) : 0;
    if (o > 0 && cl > o) {
      std::string before = t.substr(0, o - 1);
      std::string prot = t.substr(o - 1, cl + 8 - o + 1);
      std::string after = t.substr(cl + 8);
      c.comments += RemoveTagBlocks("<!--", "-->", before);
      CommentsOutsideScripts(after);
      t = before + prot + after;
    } else {
      c.comments += RemoveTagBlocks("<!--", "-->", t);
    }
  }
  void CommentsOutsideXmp(std::string& t) {
    const std::size_t o = Pos("<xmp", t, 1);
    const std::size_t cl = o ? Pos("</xmp>", t, o + 4) : 0;
    if (o > 0 && cl > o) {
      std::string before = t.substr(0, o - 1);
      std::string prot = t.substr(o - 1, cl + 5 - o + 1);
      std::string after = t.substr(cl + 5);
      CommentsOutsideScripts(before);
      CommentsOutsideXmp(after);
      t = before + prot + after;
    } else {
      CommentsOutsideScripts(t);
    }
  }
  void CommentsOutsideHeadStyle(std::string& t) {
    const std::size_t head = Pos("</head>", t, 1);
    const std::size_t o = Pos("<style", t, 1);
    const std::size_t cl = o ? Pos("</style>", t, o + 6) : 0;
    // Without a head end, head is 0 and this is false, so no style is protected.
    if (o > 0 && cl > o && cl < head) {
      std::string before = t.substr(0, o - 1);
      std::string prot = t.substr(o - 1, cl + 7 - o + 1);
      std::string after = t.substr(cl + 7);
      // The part before the style skips the xmp search, while the part after it gets one but no
      // further style search.
      CommentsOutsideScripts(before);
      CommentsOutsideXmp(after);
      t = before + prot + after;
    } else {
      CommentsOutsideXmp(t);
    }
  }
};

}  // namespace

std::int64_t RemoveTagBlocks(const std::string& open, const std::string& close, std::string& text) {
  if (Blank(text) || Blank(open) || Blank(close)) return 0;
  std::string w = text;
  std::int64_t count = 0;
  std::size_t o = Pos(open, w, 1);
  std::size_t c = o ? Pos(close, w, o + open.size()) : 0;
  // A missing close gives c = 0, which ends the loop and leaves the unclosed block in place.
  while (o > 0 && o < c) {
    if (WholeLine(o, c, close.size(), w)) {
      w.erase(o - 1, c + close.size() + 1 - o + 1);
    } else {
      w.erase(o - 1, c + close.size() - 1 - o + 1);
    }
    ++count;
    // Searching from the start again also finds a marker formed by the two sides of the cut.
    o = Pos(open, w, 1);
    c = o ? Pos(close, w, o + open.size()) : 0;
  }
  text = w;
  return count;
}

std::string CleanPage(const std::string& fileBytes, int removeMode, bool includeIFrames,
                      Counts& counts) {
  std::string text = JoinLines(SplitLines(fileBytes));
  Cleaner cleaner;
  if (removeMode == 0 || removeMode == 1) cleaner.ScriptsOutsideXmp(text);
  if (removeMode == 0 || removeMode == 2) cleaner.CommentsOutsideHeadStyle(text);
  if (includeIFrames || removeMode == 0) {
    cleaner.c.iframes += RemoveTagBlocks("<iframe ", "</iframe>", text);
  }
  counts = cleaner.c;
  // A pass can take the last break away: "<xmp>a</xmp><script>x</script>" plus CR LF loses it with
  // the script, and this puts it back.
  return JoinLines(SplitLines(text));
}

}  // namespace reference
