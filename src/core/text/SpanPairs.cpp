#include "core/text/SpanPairs.h"

#include "core/text/MarkerPlaces.h"

namespace quillmere {

SpanPairs pairSpan(const FoldedNeedle& open, const FoldedNeedle& close, const char* text,
                   std::size_t base, VectorPath path, bool inBlock) {
  // With its last byte too, "-->" is never seen inside "<!--".
  std::uint64_t opens = 0, closes = 0;
  markerPlaces(open, close, text + base, path, opens, closes, PlaceProbes::AndLastByte);
  return pairPlaces(opens, closes, inBlock);
}

}  // namespace quillmere
