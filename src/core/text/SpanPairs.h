#pragma once

#include <cstddef>
#include <cstdint>

#include "core/text/FoldedSearch.h"
#include "core/text/VectorPaths.h"

namespace quillmere {

// The blocks of 64 bytes of a text, each from an opening marker to the first
// closing marker after it, paired from the places of both markers at once
// instead of by a search for each marker in turn: past an opening marker the
// text is in a block until the next closing marker, past a closing one it is
// out of blocks until the next opening one, so that whether a place is in a
// block depends only on which kind of marker comes last before it.
struct SpanPairs {
  // Of the places where a marker may start (MarkerPlaces), paired as if it
  // did: bit k, a block opens at base + k.
  std::uint64_t opens = 0;
  std::uint64_t closes = 0;  // bit k: the block open there ends with the closing marker at base + k
  bool openAtEnd = false;    // a block is still open after the 64 bytes
  bool markers = false;      // the 64 bytes hold a marker of either kind
  // False where both markers start at one place, which the pairing cannot
  // tell apart: the bits above are then not set.
  bool paired = true;
};

// The pairs of text[base, base + 64); inBlock tells that a block opened
// before base is still open there. Both markers are at most sixteen bytes
// long, and the 80 bytes and the longer marker's length from base on are the
// text's. The places are those where a marker may start (MarkerPlaces, with
// its last byte), and each is paired as if one did: the caller checks the
// markers of the pairs it takes, and where a closing marker begins inside
// the opening one before it, or an opening one inside the closing one
// before it or the line break that goes with a block, the removal's own
// search decides otherwise.
SpanPairs pairSpan(const FoldedNeedle& open, const FoldedNeedle& close, const char* text,
                   std::size_t base, VectorPath path, bool inBlock);

}  // namespace quillmere
