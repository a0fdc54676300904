#include "core/text/TagBlocks.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/text/Blank.h"
#include "core/text/FoldedSearch.h"
#include "core/text/NearSearch.h"
#include "core/text/SpanPairs.h"
#include "core/text/VectorPaths.h"

namespace quillmere {

namespace {

bool isLineBreak(char c) {
  return c == '\r' || c == '\n';
}

std::string lowered(std::string_view marker) {
  std::string lower(marker);
  for (char& c : lower) c = foldAscii(c);
  return lower;
}

// Length of the line break at buf[at] that goes with a whole-line block, 0
// when none follows in [at, end).
template <BreakUnit KUnit>
std::size_t breakAfter(const char* buf, std::size_t at, std::size_t end) {
  if constexpr (KUnit == BreakUnit::TwoBytes) {
    return at + 1 < end && isLineBreak(buf[at]) && isLineBreak(buf[at + 1]) ? 2 : 0;
  }
  if (at >= end) return 0;
  if (buf[at] == '\n') return 1;
  if (buf[at] == '\r') return at + 1 < end ? 2 : 1;
  return 0;
}

// Moves n bytes of the piece from buf[from] down to buf[to]. On a page full
// of blocks most moves are a few bytes; where sixteen bytes can be read at
// from and written at to without reaching the bytes still to be read, one
// copy of sixteen does it instead of a call.
inline void moveDown(char* buf, std::size_t to, std::size_t from, std::size_t n, std::size_t end) {
  if (n <= 16 && from - to >= 16 && end - from >= 16) {
    char bytes[16];
    std::memcpy(bytes, buf + from, 16);
    std::memcpy(buf + to, bytes, 16);
  } else if (n != 0 && to != from) {
    std::memmove(buf + to, buf + from, n);
  }
}

// After a removal an opening marker may span the join: its head ends the
// cleaned part buf[pieceStart, w) (which is not empty), its tail begins the
// unread part at r. Puts the head back before r, the longest one when there
// are several, so that the marker lies whole there, and returns its length;
// 0 when there is none. The removed bytes between w and r have room for it,
// as a removal takes both markers of a block.
[[gnu::always_inline]] inline std::size_t handBackJoinedHead(const FoldedNeedle& open, char* buf,
                                                             std::size_t pieceStart, std::size_t w,
                                                             std::size_t r, std::size_t end) {
  const std::size_t lo = open.size();
  const std::size_t tail = std::min(w - pieceStart, lo - 1);
#if QUILLMERE_HAVE_SSE2_PATH
  // Once sixteen bytes have been kept and sixteen removed, the sixteen before
  // w show at once which bytes of the tail may begin the marker, and each of
  // those is tried where its two halves lie. Only the head found is copied:
  // reading bytes just written would wait for the write.
  if (lo <= 16 && w - pieceStart >= 16 && r - w >= 16 && end - r >= 16) {
    for (unsigned firsts = open.firstBytes16(buf + w - 16) >> (17 - lo); firsts != 0;
         firsts &= firsts - 1) {
      const std::size_t head = tail - static_cast<unsigned>(std::countr_zero(firsts));
      if (open.matchesAcross(buf + w, buf + r, head)) {
        std::memcpy(buf + r - 16, buf + w - 16, 16);
        return head;
      }
    }
    return 0;
  }
#endif
  for (std::size_t k = w - tail; k < w; ++k) {
    if (foldAscii(buf[k]) != open.text()[0]) continue;
    const std::size_t head = w - k;
    if (r + (lo - head) > end) continue;
    bool match = true;
    for (std::size_t j = 0; j < lo && match; ++j) {
      const char c = j < head ? buf[k + j] : buf[r + (j - head)];
      match = foldAscii(c) == open.text()[j];
    }
    if (match) {
      std::memmove(buf + r - head, buf + k, head);
      return head;
    }
  }
  return 0;
}

// What the removal has done so far: the cleaned part of the piece is
// buf[pieceStart, w), the unread part starts at r.
struct Removal {
  std::size_t pieceStart;
  std::size_t w;
  std::size_t r;
  std::int64_t removed = 0;  // counted here, as a store through buf could alias count
  bool joined = false;       // the last removal joined cleaned bytes to unread ones
};

// Moves the bytes before the block at openAt down.
[[gnu::always_inline]] inline void keepUpTo(char* buf, std::size_t openAt, std::size_t end,
                                            Removal& at) {
  moveDown(buf, at.w, at.r, openAt - at.r, end);
  at.w += openAt - at.r;
  at.r = openAt;
}

// Takes out the block [at.r, blockEnd) and the line break that goes with it.
template <BreakUnit KUnit>
[[gnu::always_inline]] inline void takeBlock(char* buf, std::size_t blockEnd, std::size_t end,
                                             Removal& at, JoinPlaces* joins) {
  const bool startsLine = at.w == at.pieceStart || isLineBreak(buf[at.w - 1]);
  if (startsLine) blockEnd += breakAfter<KUnit>(buf, blockEnd, end);
  at.r = blockEnd;
  ++at.removed;
  at.joined = at.w != at.pieceStart;
  if (joins != nullptr) {
    // A head handed back went with the block: its join is now this one.
    if (at.joined) {
      joins->joined(at.w, buf[at.w - 1]);
    } else {
      joins->joinedAtStart(at.w);
    }
  }
}

// The pairs of two spans in a row, their places one run of 128 bits in two
// words, so that the blocks of both are taken in one loop.
struct WindowPairs {
  std::uint64_t opens[2];
  std::uint64_t closes[2];
  bool markers;
  bool paired;
  bool openAtEnd;
};

template <class Pairs>
[[gnu::always_inline]] inline WindowPairs pairWindow(const Pairs& pairer, const char* buf,
                                                     std::size_t base, bool inBlock) {
  const SpanPairs low = pairer.pair(buf, base, inBlock);
  const SpanPairs high = pairer.pair(buf, base + NearSearch::kSpan, low.openAtEnd);
  return {{low.opens, high.opens},
          {low.closes, high.closes},
          low.markers || high.markers,
          low.paired && high.paired,
          high.openAtEnd};
}

// The lowest place of bits (128 when there is none), without a branch on
// the word it is in.
[[gnu::always_inline]] inline unsigned lowestOf(const std::uint64_t (&bits)[2]) {
  return bits[0] != 0 ? static_cast<unsigned>(std::countr_zero(bits[0]))
                      : 64 + static_cast<unsigned>(std::countr_zero(bits[1]));
}

// The same, taken out of bits.
[[gnu::always_inline]] inline unsigned takeLowest(std::uint64_t (&bits)[2]) {
  const unsigned at = lowestOf(bits);
  const bool low = bits[0] != 0;
  bits[0] &= bits[0] - 1;
  bits[1] &= low ? ~std::uint64_t{0} : bits[1] - 1;
  return at;
}

// On a page full of blocks, takes them out 64 bytes of places at a time,
// each span's markers paired at once (SpanPairs), so that finding a block
// does not wait for the block before. Stops before the first block the
// search has to find itself: past 64 bytes without a marker, where a marker
// lies inside another or the line break after a block, where a removal may
// have joined the head of an opening marker to its tail, and near the end.
// Takes at and gives it back by value, so that the stores through buf are
// not thought to change it. Pairs gives the pairs of a span.
template <BreakUnit KUnit, class Pairs>
[[gnu::always_inline]] inline Removal removePairedBlocks(const FoldedNeedle& open,
                                                         const FoldedNeedle& close, char* buf,
                                                         std::size_t end, std::size_t room,
                                                         const Pairs& pairer, Removal at,
                                                         JoinPlaces* joins) {
  constexpr std::size_t kWindow = 2 * NearSearch::kSpan;
  const std::size_t lo = open.size();
  const std::size_t lc = close.size();
  // The last span of a window may start at end - room at most.
  if (room + NearSearch::kSpan > end || at.r > end - room - NearSearch::kSpan) return at;
  const std::size_t last = end - room - NearSearch::kSpan;  // where the last window may start
  bool inBlock = false;
  std::size_t pendingOpen = 0;
  WindowPairs next = pairWindow(pairer, buf, at.r, false);
  for (std::size_t base = at.r;; base += kWindow) {
    const WindowPairs pairs = next;
    if (!pairs.markers || !pairs.paired) return at;
    // The next window is paired before this one's blocks go, so that it
    // does not wait for them: its reading was asked for 1 KB ahead.
    const bool more = base < last && last - base >= kWindow;
    if (more) {
      __builtin_prefetch(buf + base + 1024);
      __builtin_prefetch(buf + base + 1024 + NearSearch::kSpan);
      next = pairWindow(pairer, buf, base + kWindow, pairs.openAtEnd);
    }
    std::uint64_t opens[2] = {pairs.opens[0], pairs.opens[1]};
    for (std::uint64_t closes[2] = {pairs.closes[0], pairs.closes[1]};
         (closes[0] | closes[1]) != 0;) {
      std::size_t openAt = pendingOpen;
      if (!inBlock) openAt = base + takeLowest(opens);
      inBlock = false;
      const std::size_t closeAt = base + takeLowest(closes);
      // The search starts after the last block and the opening marker; the
      // places are those where the markers may start.
      if (openAt < at.r || closeAt < openAt + lo || !open.matchesSixteenAt(buf + openAt) ||
          !close.matchesSixteenAt(buf + closeAt)) {
        return at;
      }
      keepUpTo(buf, openAt, end, at);
      takeBlock<KUnit>(buf, closeAt + lc, end, at, joins);
      if (at.joined && open.mayEndHead(buf[at.w - 1])) return at;
    }
    if (pairs.openAtEnd && !inBlock) pendingOpen = base + lowestOf(opens);
    inBlock = pairs.openAtEnd;
    if (!more) return at;
  }
}

// The pairs of a span on any vector path.
struct AnyPathPairs {
  const FoldedNeedle& open;
  const FoldedNeedle& close;
  VectorPath path;
  SpanPairs pair(const char* text, std::size_t base, bool inBlock) const {
    return pairSpan(open, close, text, base, path, inBlock);
  }
};

#if QUILLMERE_HAVE_AVX512_PATH
// Built for AVX-512, so that the places of each span are read inline, the
// probe bytes spread over vectors once.
template <BreakUnit KUnit>
__attribute__((target("avx512f,avx512bw"))) Removal removePairedBlocksAvx512(
    const FoldedNeedle& open, const FoldedNeedle& close, char* buf, std::size_t end,
    std::size_t room, Removal at, JoinPlaces* joins) {
  const Avx512SpanPairs pairer(open, close);
  return removePairedBlocks<KUnit>(open, close, buf, end, room, pairer, at, joins);
}
#endif

// Not inline, so that the removal's own loop, which pages whose removals
// join heads of markers go round once a block, stays as small as it was.
template <BreakUnit KUnit>
[[gnu::noinline]] Removal removePairedBlocks(const FoldedNeedle& open, const FoldedNeedle& close,
                                             char* buf, std::size_t end, std::size_t room,
                                             VectorPath path, Removal at, JoinPlaces* joins) {
#if QUILLMERE_HAVE_AVX512_PATH
  if (path == VectorPath::Avx512) {
    return removePairedBlocksAvx512<KUnit>(open, close, buf, end, room, at, joins);
  }
#endif
  return removePairedBlocks<KUnit>(open, close, buf, end, room, AnyPathPairs{open, close, path}, at,
                                   joins);
}

// The removal works on one buffer: the cleaned part of the piece grows from
// pieceStart to w, the unread part starts at r. Searching again "from the
// start" after each removal would find nothing new before the join, since the
// part before the removed block held no opening marker; only a marker that
// spans the join can be new, so the search resumes there. Returns w; r is
// where the unread rest begins.
template <BreakUnit KUnit>
std::size_t removeBlocks(const FoldedNeedle& open, const FoldedNeedle& close, char* buf,
                         std::size_t pieceStart, std::size_t& r, std::size_t end,
                         std::int64_t& count, JoinPlaces* joins) {
  const std::size_t lo = open.size();
  // Every search starts at or after the read position, and the removal
  // writes only before it, so what this has read stays true.
  NearSearch search(open, close, buf, r, end);
  Removal at{pieceStart, pieceStart, r};
  // As the search reads places: the pairing needs as many bytes.
  const std::size_t pairRoom = open.size() <= 16 && close.size() <= 16
                                   ? NearSearch::kSpan + 16 + std::max(open.size(), close.size())
                                   : kNotFound;
  const VectorPath path = activeVectorPath();
  for (;;) {
    // Mostly the byte before the join ends no head of an opening marker.
    const bool headMayJoin = at.joined && open.mayEndHead(buf[at.w - 1]);
    if (!headMayJoin && pairRoom != kNotFound) {
      // Into a copy, so that at stays where stores through buf do not reach.
      const Removal paired =
          removePairedBlocks<KUnit>(open, close, buf, end, pairRoom, path, at, joins);
      if (paired.removed != at.removed) {
        at = paired;
        continue;  // the last removal's join is looked at again
      }
    }
    const std::size_t head =
        headMayJoin ? handBackJoinedHead(open, buf, at.pieceStart, at.w, at.r, end) : 0;
    if (head > 0) {
      at.r -= head;
      at.w -= head;
    } else {
      const std::size_t openAt = search.findOpen(at.r);
      if (openAt == kNotFound) break;
      keepUpTo(buf, openAt, end, at);
    }
    const std::size_t closeAt = search.findClose(at.r + lo);
    if (closeAt == kNotFound) break;
    takeBlock<KUnit>(buf, closeAt + close.size(), end, at, joins);
  }
  count += at.removed;
  r = at.r;
  return at.w;
}

}  // namespace

std::string makeTag(std::string_view name, bool opening) {
  if (name.empty()) return {};
  std::string tag = opening ? "<" : "</";
  tag.append(name);
  if (!opening) tag.push_back('>');
  return tag;
}

bool isWholeLineBlock(std::size_t openPos, std::size_t closePos, std::size_t closeLen,
                      std::string_view text) {
  if (openPos < 1 || openPos > closePos) return false;
  if (openPos > 1 && !isLineBreak(text[openPos - 2])) return false;
  const std::size_t after = closePos + closeLen;  // 1-based position of the first byte after
  if (text.size() < after + 1) return false;
  return isLineBreak(text[after - 1]) && isLineBreak(text[after]);
}

std::size_t removeTagBlocksInPlace(std::string_view openMarker, std::string_view closeMarker,
                                   char* buf, std::size_t writePos, std::size_t readPos,
                                   std::size_t end, std::int64_t& count, BreakUnit unit,
                                   JoinPlaces* joins) {
  std::size_t w = writePos;
  std::size_t r = readPos;
  if (!isBlank(openMarker) && !isBlank(closeMarker)) {
    const std::string openLower = lowered(openMarker);
    const std::string closeLower = lowered(closeMarker);
    const FoldedNeedle open(openLower);
    const FoldedNeedle close(closeLower);
    w = unit == BreakUnit::TwoBytes
            ? removeBlocks<BreakUnit::TwoBytes>(open, close, buf, w, r, end, count, joins)
            : removeBlocks<BreakUnit::KeptBreak>(open, close, buf, w, r, end, count, joins);
  }
  if (w != r) std::memmove(buf + w, buf + r, end - r);
  return w + (end - r);
}

std::int64_t removeTagBlocks(std::string_view openMarker, std::string_view closeMarker,
                             std::string& text) {
  if (isBlank(text) || isBlank(openMarker) || isBlank(closeMarker)) return 0;
  std::int64_t count = 0;
  const std::size_t size =
      removeTagBlocksInPlace(openMarker, closeMarker, text.data(), 0, 0, text.size(), count);
  text.resize(size);
  return count;
}

}  // namespace quillmere
