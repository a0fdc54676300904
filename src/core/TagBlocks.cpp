#include "core/TagBlocks.h"

#include <cstring>

#include "core/Blank.h"
#include "core/FoldedSearch.h"

namespace quillmere {

namespace {

bool IsLineBreak(char c) {
  return c == '\r' || c == '\n';
}

std::string Lowered(std::string_view marker) {
  std::string lower(marker);
  for (char& c : lower) c = FoldAscii(c);
  return lower;
}

}  // namespace

std::string MakeTag(std::string_view name, bool opening) {
  if (name.empty()) return {};
  std::string tag = opening ? "<" : "</";
  tag.append(name);
  if (!opening) tag.push_back('>');
  return tag;
}

bool IsWholeLineBlock(std::size_t openPos, std::size_t closePos, std::size_t closeLen,
                      std::string_view text) {
  if (openPos < 1 || openPos > closePos) return false;
  if (openPos > 1 && !IsLineBreak(text[openPos - 2])) return false;
  const std::size_t after = closePos + closeLen;  // 1-based position of the first byte after
  if (text.size() < after + 1) return false;
  return IsLineBreak(text[after - 1]) && IsLineBreak(text[after]);
}

// The removal works on one buffer: the cleaned part of the piece grows from
// writePos, the unread part starts at readPos. Searching again "from the start"
// after each removal would find nothing new before the join, since the part
// before the removed block held no opening marker; only a marker that spans
// the join can be new, so the search resumes there.
std::size_t RemoveTagBlocksInPlace(std::string_view openMarker, std::string_view closeMarker,
                                   char* buf, std::size_t writePos, std::size_t readPos,
                                   std::size_t end, std::int64_t& count,
                                   std::vector<std::size_t>* joins) {
  const std::size_t pieceStart = writePos;
  std::size_t w = writePos;
  std::size_t r = readPos;
  auto flush = [&](std::size_t upTo) {
    if (w != r) std::memmove(buf + w, buf + r, upTo - r);
    w += upTo - r;
    r = upTo;
  };
  if (IsBlank(openMarker) || IsBlank(closeMarker)) {
    flush(end);
    return w;
  }
  const std::string openLower = Lowered(openMarker);
  const std::string closeLower = Lowered(closeMarker);
  const FoldedNeedle open(openLower);
  const FoldedNeedle close(closeLower);
  const std::size_t lo = open.size();
  const std::size_t lc = close.size();
  bool joined = false;

  for (;;) {
    bool found = false;
    if (joined && w > pieceStart) {
      // An opening marker may now span the join: its head in the cleaned part,
      // its tail in the unread part.
      const std::size_t tail = std::min(w - pieceStart, lo - 1);
      for (std::size_t k = w - tail; k < w && !found; ++k) {
        if (FoldAscii(buf[k]) != openLower[0]) continue;
        const std::size_t head = w - k;
        if (r + (lo - head) > end) continue;
        bool match = true;
        for (std::size_t j = 0; j < lo && match; ++j) {
          const char c = j < head ? buf[k + j] : buf[r + (j - head)];
          match = FoldAscii(c) == openLower[j];
        }
        if (match) {
          // Hand the head back to the unread part, so the marker lies whole
          // at readPos.
          r -= head;
          std::memmove(buf + r, buf + k, head);
          w = k;
          found = true;
        }
      }
    }
    if (!found) {
      const std::size_t at = open.Find(buf, r, end);
      if (at == kNotFound) break;
      flush(at);
    }
    joined = false;
    const std::size_t closeAt = close.Find(buf, r + lo, end);
    if (closeAt == kNotFound) break;

    std::size_t blockEnd = closeAt + lc;
    const bool startsLine = w == pieceStart || IsLineBreak(buf[w - 1]);
    if (startsLine && blockEnd + 1 < end && IsLineBreak(buf[blockEnd]) &&
        IsLineBreak(buf[blockEnd + 1])) {
      blockEnd += 2;
    }
    r = blockEnd;
    ++count;
    joined = true;
    if (joins != nullptr) {
      // A head handed back went with the block: its join is now this one.
      while (!joins->empty() && joins->back() >= w) joins->pop_back();
      joins->push_back(w);
    }
  }
  flush(end);
  return w;
}

std::int64_t RemoveTagBlocks(std::string_view openMarker, std::string_view closeMarker,
                             std::string& text) {
  if (IsBlank(text) || IsBlank(openMarker) || IsBlank(closeMarker)) return 0;
  std::int64_t count = 0;
  const std::size_t size =
      RemoveTagBlocksInPlace(openMarker, closeMarker, text.data(), 0, 0, text.size(), count);
  text.resize(size);
  return count;
}

}  // namespace quillmere
