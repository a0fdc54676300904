#include "core/text/SpanPairs.h"

#include <bit>

#include "core/text/MarkerPlaces.h"

namespace quillmere {

SpanPairs pairSpan(const FoldedNeedle& open, const FoldedNeedle& close, const char* text,
                   std::size_t base, VectorPath path, bool inBlock) {
  // With its last byte too, "-->" is never seen inside "<!--".
  std::uint64_t opens = 0, closes = 0;
  markerPlaces(open, close, text + base, path, opens, closes, PlaceProbes::AndLastByte);
  SpanPairs pairs;
  const std::uint64_t markers = opens | closes;
  pairs.markers = markers != 0;
  if ((opens & closes) != 0) {
    pairs.paired = false;
    return pairs;
  }
  // Bit k of inside: the last marker before base + k opens a block. Adding
  // a bit after each opening marker to the places without a marker carries
  // it up to the next marker: the bits that change are those up to it.
  const std::uint64_t gaps = ~markers;
  const std::uint64_t inside = (gaps + (opens << 1 | (inBlock ? 1 : 0))) ^ gaps;
  pairs.opens = opens & ~inside;
  pairs.closes = closes & inside;
  pairs.openAtEnd = markers == 0 ? inBlock : (opens >> (63 - std::countl_zero(markers)) & 1) != 0;
  return pairs;
}

}  // namespace quillmere
