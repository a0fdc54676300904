#include "core/text/CleaningPasses.h"

#include <cstring>
#include <vector>

#include "core/text/FoldedSearch.h"
#include "core/text/IndexedPasses.h"
#include "core/text/LineBreaks.h"
#include "core/text/PlainText.h"
#include "core/text/TagBlocks.h"

namespace quillmere {

namespace {

// The passes cut the text into pieces around protected blocks and clean each
// piece on its own. All of it happens in one buffer: each piece is cleaned
// from its read position down to the write position, and each protected block
// is moved down after it unchanged. Loops stand in for the "clean what follows
// the protected block the same way" step, so no recursion grows with the page.

constexpr std::string_view kScriptOpen = "<script";
constexpr std::string_view kScriptClose = "</script>";
constexpr std::string_view kNoscriptOpen = "<noscript";
constexpr std::string_view kNoscriptClose = "</noscript>";
constexpr std::string_view kXmpOpen = "<xmp";
constexpr std::string_view kXmpClose = "</xmp>";
constexpr std::string_view kStyleOpen = "<style";
constexpr std::string_view kStyleClose = "</style>";
constexpr std::string_view kHeadClose = "</head>";
constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCommentClose = "-->";
constexpr std::string_view kIFrameOpen = "<iframe ";
constexpr std::string_view kIFrameClose = "</iframe>";

// The most joins a thread keeps room for between pages (64 MB).
constexpr std::size_t kKeptJoins = std::size_t{8} << 20;

struct Buffer {
  char* data;
  std::size_t w = 0;  // end of the cleaned text

  // Moves the protected bytes [from, to) down to the end of the cleaned text.
  void keep(std::size_t from, std::size_t to) {
    if (w != from) std::memmove(data + w, data + from, to - from);
    w += to - from;
  }
};

// A closed block found by its markers: [open, close + closing marker length).
struct Protected {
  std::size_t open = kNotFound;
  std::size_t end = kNotFound;
  bool found() const { return end != kNotFound; }
};

// What the script pass proved about the text it leaves, so the comment pass
// can skip scans that could find nothing.
struct Proven {
  bool noXmp = false;          // no "<xmp" anywhere
  bool noScriptBlock = false;  // no "<script" with a "</script>" after it
};

// True when marker occurs in buf[lo, hi) across one of the joins.
bool formsAcross(const FoldedNeedle& marker, const char* buf, std::size_t lo, std::size_t hi,
                 const JoinPlaces& joins) {
  const std::size_t m = marker.size();
  const char first = marker.text()[0];
  for (const std::size_t join : joins.places()) {
    std::size_t p = join - lo >= m ? join - m + 1 : lo;
    // Mostly the byte before the join ends no head of the marker.
    if (p == join || !marker.mayEndHead(buf[join - 1])) continue;
    for (; p < join && p + m <= hi; ++p) {
      if (foldAscii(buf[p]) == first && marker.matchesAt(buf + p)) return true;
    }
  }
  return false;
}

Protected findBlock(const FoldedNeedle& open, const FoldedNeedle& close, const char* buf,
                    std::size_t from, std::size_t end) {
  Protected block;
  block.open = open.find(buf, from, end);
  if (block.open == kNotFound) return block;
  const std::size_t closeAt = close.find(buf, block.open + open.size(), end);
  if (closeAt != kNotFound) block.end = closeAt + close.size();
  return block;
}

class Passes {
 public:
  Passes(char* data, BreakUnit unit) : m_buf{data}, m_unit{unit} {}

  // With proven set, also finds out what the comment pass may skip; with
  // noXmp, the text is known to hold no "<xmp".
  std::size_t scriptsOutsideXmp(std::size_t r, std::size_t end, std::int64_t& count, bool noXmp,
                                Proven* proven) {
    for (;;) {
      const Protected xmp =
          noXmp ? Protected{} : findBlock(m_xmpOpen, m_xmpClose, m_buf.data, r, end);
      if (!xmp.found()) {
        if (proven != nullptr && r == 0 && xmp.open == kNotFound) {
          scriptsProving(end, count, *proven);
        } else {
          scripts(r, end, count);
        }
        return m_buf.w;
      }
      scripts(r, xmp.open, count);
      m_buf.keep(xmp.open, xmp.end);
      r = xmp.end;
    }
  }

  std::size_t commentsOutsideStyle(std::size_t end, std::int64_t& count, const Proven& proven,
                                   StyleProtection styles) {
    m_proven = proven;
    if (styles == StyleProtection::AllBlocks) {
      m_allStyles = true;
      commentsOutsideXmp(0, end, count);
      return m_buf.w;
    }
    const Protected style = findBlock(m_styleOpen, m_styleClose, m_buf.data, 0, end);
    // Only a page with a style block needs its </head>.
    const std::size_t headEnd = style.found() ? m_headClose.find(m_buf.data, 0, end) : kNotFound;
    if (style.found() && headEnd != kNotFound && style.end - kStyleClose.size() < headEnd) {
      commentsOutsideScripts(0, style.open, count);
      m_buf.keep(style.open, style.end);
      commentsOutsideXmp(style.end, end, count);
    } else {
      commentsOutsideXmp(0, end, count);
    }
    return m_buf.w;
  }

 private:
  void scripts(std::size_t r, std::size_t end, std::int64_t& count) {
    const std::size_t start = m_buf.w;
    const std::size_t mid =
        removeTagBlocksInPlace(kScriptOpen, kScriptClose, m_buf.data, start, r, end, count, m_unit);
    m_buf.w = removeTagBlocksInPlace(kNoscriptOpen, kNoscriptClose, m_buf.data, start, start, mid,
                                     count, m_unit);
  }

  // The text holds no "<xmp" (as the xmp scan of the script pass or the scan
  // of the page has found), so it is one piece. After the script removal no
  // script block is left in it; a marker the text did not hold can only have
  // formed across a join of a removal, so the joins tell what the noscript
  // removal may have made.
  void scriptsProving(std::size_t end, std::int64_t& count, Proven& proven) {
    // Kept between the pages of a thread, so that a page full of blocks does
    // not grow a list of joins (and fault its memory in) again; let go of
    // once a page has made it very large.
    thread_local JoinPlaces afterScripts{kXmpOpen};
    thread_local JoinPlaces afterNoscripts{kXmpOpen, kScriptOpen, kScriptClose};
    afterScripts.clear();
    afterNoscripts.clear();
    const std::size_t mid = removeTagBlocksInPlace(kScriptOpen, kScriptClose, m_buf.data, 0, 0, end,
                                                   count, m_unit, &afterScripts);
    // A join costs about as much to look at as 32 bytes do to scan: past one
    // in 32 bytes, the comment pass's own search for xmp blocks costs less.
    bool xmpFormed = afterScripts.places().size() > mid / 32 ||
                     formsAcross(m_xmpOpen, m_buf.data, 0, mid, afterScripts);
    m_buf.w = removeTagBlocksInPlace(kNoscriptOpen, kNoscriptClose, m_buf.data, 0, 0, mid, count,
                                     m_unit, &afterNoscripts);
    xmpFormed = xmpFormed || formsAcross(m_xmpOpen, m_buf.data, 0, m_buf.w, afterNoscripts);
    proven.noXmp = !xmpFormed;
    proven.noScriptBlock = !formsAcross(m_scriptOpen, m_buf.data, 0, m_buf.w, afterNoscripts) &&
                           !formsAcross(m_scriptClose, m_buf.data, 0, m_buf.w, afterNoscripts);
    afterScripts.trim(kKeptJoins);
    afterNoscripts.trim(kKeptJoins);
  }

  void commentsOutsideXmp(std::size_t r, std::size_t end, std::int64_t& count) {
    if (m_proven.noXmp) {
      commentsOutsideScripts(r, end, count);
      return;
    }
    for (;;) {
      const Protected xmp = findBlock(m_xmpOpen, m_xmpClose, m_buf.data, r, end);
      if (!xmp.found()) {
        commentsOutsideScripts(r, end, count);
        return;
      }
      commentsOutsideScripts(r, xmp.open, count);
      m_buf.keep(xmp.open, xmp.end);
      r = xmp.end;
    }
  }

  // Script blocks, and with every style block protected style blocks too,
  // cut the piece further: of the two, the block that opens first is kept.
  // Each kind's next block is looked for again only once the kept one has
  // passed it, so the search stays one look at each byte.
  void commentsOutsideScripts(std::size_t r, std::size_t end, std::int64_t& count) {
    const bool scripts = !m_proven.noScriptBlock;
    if (!scripts && !m_allStyles) {
      comments(r, end, count);
      return;
    }
    Protected script, style;
    bool scriptStale = scripts, styleStale = m_allStyles;
    for (;;) {
      if (scriptStale) script = findBlock(m_scriptOpen, m_scriptClose, m_buf.data, r, end);
      if (styleStale) style = findBlock(m_styleOpen, m_styleClose, m_buf.data, r, end);
      const Protected* kept = script.found() ? &script : nullptr;
      if (style.found() && (kept == nullptr || style.open < kept->open)) kept = &style;
      if (kept == nullptr) {
        comments(r, end, count);
        return;
      }
      const Protected block = *kept;
      comments(r, block.open, count);
      m_buf.keep(block.open, block.end);
      r = block.end;
      scriptStale = script.found() && script.open < r;
      styleStale = style.found() && style.open < r;
    }
  }

  void comments(std::size_t r, std::size_t end, std::int64_t& count) {
    m_buf.w = removeTagBlocksInPlace(kCommentOpen, kCommentClose, m_buf.data, m_buf.w, r, end,
                                     count, m_unit);
  }

  Buffer m_buf;
  BreakUnit m_unit;
  Proven m_proven;
  bool m_allStyles = false;  // style blocks are protected as script blocks are
  const FoldedNeedle m_xmpOpen{kXmpOpen};
  const FoldedNeedle m_xmpClose{kXmpClose};
  const FoldedNeedle m_scriptOpen{kScriptOpen};
  const FoldedNeedle m_scriptClose{kScriptClose};
  const FoldedNeedle m_styleOpen{kStyleOpen};
  const FoldedNeedle m_styleClose{kStyleClose};
  const FoldedNeedle m_headClose{kHeadClose};
};

// The passes of the chosen kinds on text[0, size); returns the new size.
// With noXmp, the text is known to hold no "<xmp".
std::size_t runPasses(std::string& text, const RemoveSettings& settings, BreakUnit unit, bool noXmp,
                      BlockCounts& counts) {
  const RemoveKinds& kinds = settings.kinds;
  std::size_t size = text.size();
  Proven proven;
  proven.noXmp = noXmp;
  if (kinds.scripts) {
    size =
        Passes(text.data(), unit)
            .scriptsOutsideXmp(0, size, counts.scripts, noXmp, kinds.comments ? &proven : nullptr);
  }
  if (kinds.comments) {
    size = Passes(text.data(), unit)
               .commentsOutsideStyle(size, counts.comments, proven, settings.styles);
  }
  if (kinds.iframes) {
    size = removeTagBlocksInPlace(kIFrameOpen, kIFrameClose, text.data(), 0, 0, size,
                                  counts.iframes, unit);
  }
  return size;
}

// The page's last line break as it was, empty when its last line has none.
std::string_view lastBreakOf(const std::string& page) {
  if (page.empty()) return {};
  if (page.back() == '\r') return "\r";
  if (page.back() != '\n') return {};
  return page.size() >= 2 && page[page.size() - 2] == '\r' ? "\r\n" : "\n";
}

// Ends the cleaned text, still in the page's own breaks, as the line-break
// mode wants it. CR LF makes every break CR LF and ends a last line without
// one with one. Kept breaks stay; where a block that starts its piece took
// the page's last break with it, the last line still ends as it did.
void endLines(std::string& text, LineBreakMode mode, std::string_view lastBreak) {
  if (mode == LineBreakMode::CrLf) {
    normalizeLineBreaksInPlace(text);
  } else if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
    text.append(lastBreak);
  }
}

// The passes moving the text as they go. They decide exactly as on the CR LF
// text, because every break stays one unit of CR and LF bytes in its place
// (a lone CR stored as CR CR); only the break CR LF adds after a last line
// without one is never there, which changes nothing that is removed.
BlockCounts cleanMovingText(std::string& page, const RemoveSettings& settings) {
  const LineBreakMode mode = settings.lineBreaks;
  // A page without CRs has no lone CR to double.
  const bool plain = !holdsCarriageReturnOrXmp(page);
  const bool doubled = !plain && doubleLoneCarriageReturns(page);
  BlockCounts counts;
  page.resize(runPasses(page, settings, BreakUnit::KeptBreak, plain, counts));
  if (doubled) {
    if (mode == LineBreakMode::CrLf) {
      pairLoneCarriageReturns(page);
    } else {
      undoubleLoneCarriageReturns(page);
    }
  }
  return counts;
}

}  // namespace

BlockCounts cleanPage(std::string& page, const RemoveSettings& settings) {
  const std::string_view lastBreak = lastBreakOf(page);
  BlockCounts counts;
  const IndexedCleaning done = cleanByIndex(page, settings, counts);
  if (done == IndexedCleaning::TooDense) {
    counts = cleanMovingText(page, settings);
  }
  if (done != IndexedCleaning::CleanedWithCrLf) endLines(page, settings.lineBreaks, lastBreak);
  return counts;
}

BlockCounts cleanPageMovingText(std::string& page, const RemoveSettings& settings) {
  const std::string_view lastBreak = lastBreakOf(page);
  const BlockCounts counts = cleanMovingText(page, settings);
  endLines(page, settings.lineBreaks, lastBreak);
  return counts;
}

}  // namespace quillmere
