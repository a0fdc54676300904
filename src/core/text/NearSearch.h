#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/text/FoldedSearch.h"
#include "core/text/MarkerPlaces.h"

namespace quillmere {

// Finds the opening and the closing marker of one block after another in a
// text, as the block removal does, where on a page full of blocks the next
// marker is mostly a few bytes on. The places where either may start are read
// for both markers at once, 64 at a time, and kept, so that a search among
// them costs a few bit operations instead of a scan of its own, and the text
// is read once for both. Two spans of 64 are kept, the one a search starts in
// and the one after it, so that a search looks 64 places ahead wherever it
// starts; once a search starts in the second span, the one after that is read
// while the search goes on in the places already read, so that the search
// does not wait for the reading. Past the places kept without the marker, and
// near the end of the text, the wide scan takes over.
//
// The searches start at from or after it, each at or after the one before,
// and the text from each search's start on must be as it was when it was
// read: the removal writes only before its read position.
class NearSearch {
 public:
  static constexpr std::size_t kSpan = 64;

  // No places are read yet: the first search reads them where it starts.
  NearSearch(const FoldedNeedle& open, const FoldedNeedle& close, const char* text,
             std::size_t from, std::size_t end);

  // As open.Find(text, from, end) and close.Find(text, from, end). Mostly the
  // marker is the next place of those read last: that much is inline, as the
  // removal searches for every marker.
  [[gnu::always_inline]] std::size_t findOpen(std::size_t from) {
    return find(m_open, m_opens, from);
  }
  [[gnu::always_inline]] std::size_t findClose(std::size_t from) {
    return find(m_close, m_closes, from);
  }

 private:
  [[gnu::always_inline]] std::size_t find(const FoldedNeedle& needle,
                                          const std::uint64_t (&places)[2], std::size_t from) {
    const std::size_t off = from - m_base;
    if (off < kSpan) {  // unsigned: a start before the places is not among them
      // The 64 places from the start on, across the two spans.
      const std::uint64_t ahead = places[0] >> off | places[1] << 1 << (kSpan - 1 - off);
      if (ahead != 0) {
        const std::size_t at = from + static_cast<unsigned>(std::countr_zero(ahead));
        if (needle.matchesSixteenAt(m_text + at)) return at;
      }
    }
    return findFurther(needle, places, from);
  }

  // The rest of the places kept, after moving on to the span of from, then
  // the wide scan.
  std::size_t findFurther(const FoldedNeedle& needle, const std::uint64_t (&places)[2],
                          std::size_t from);
  // Keeps the places of the span that from is in (at or after m_base + kSpan)
  // and of the one after; false, having changed nothing, near the end.
  bool moveOn(std::size_t from);
  // Reads the places from base on into span; false, having read nothing,
  // near the end.
  bool read(std::size_t base, int span);

  const FoldedNeedle& m_open;
  const FoldedNeedle& m_close;
  const char* m_text;
  std::size_t m_end;
  std::size_t m_room;  // the bytes reading the places from a base on reads
  std::size_t m_base;  // where the first span kept starts
  VectorPath m_path;
  // Bit k of span i: the opening marker may start at m_base + 64 i + k.
  std::uint64_t m_opens[2] = {};
  std::uint64_t m_closes[2] = {};  // and the closing one
  bool m_secondRead = false;       // the second span was read (else it has no places)
};

}  // namespace quillmere
