#pragma once

#include <bit>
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

// Pairs the places of both markers in 64 bytes, bit k for base + k; inBlock
// tells that a block opened before base is still open there.
inline SpanPairs pairPlaces(std::uint64_t opens, std::uint64_t closes, bool inBlock) {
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

// The pairs of text[base, base + 64). Both markers are at most sixteen bytes
// long, and the 80 bytes and the longer marker's length from base on are the
// text's. The places are those where a marker may start (MarkerPlaces, with
// its last byte), and each is paired as if one did: the caller checks the
// markers of the pairs it takes, and where a closing marker begins inside
// the opening one before it, or an opening one inside the closing one
// before it or the line break that goes with a block, the removal's own
// search decides otherwise.
SpanPairs pairSpan(const FoldedNeedle& open, const FoldedNeedle& close, const char* text,
                   std::size_t base, VectorPath path, bool inBlock);

#if QUILLMERE_HAVE_AVX512_PATH
// Not always_inline: GCC inlines them once the caller that is built for
// AVX-512 takes in the loop that calls them.
#define QUILLMERE_AVX512_PAIRS __attribute__((target("avx512f,avx512bw")))
// PairSpan with AVX-512, for a caller built for it: the probe bytes are
// spread over vectors once, and the places are read where they are wanted.
class Avx512SpanPairs {
 public:
  QUILLMERE_AVX512_PAIRS inline Avx512SpanPairs(const FoldedNeedle& open, const FoldedNeedle& close)
      : m_open{open}, m_close{close} {}

  QUILLMERE_AVX512_PAIRS inline SpanPairs pair(const char* text, std::size_t base,
                                               bool inBlock) const {
    const char* hay = text + base;
    return pairPlaces(m_open.places(hay), m_close.places(hay), inBlock);
  }

 private:
  struct Probe {
    std::size_t offset;
    __m512i fold, value;
    QUILLMERE_AVX512_PAIRS inline explicit Probe(const FoldedNeedle::Probe& probe)
        : offset{probe.offset},
          fold{broadcastSixteen(probe.fold)},
          value{broadcastSixteen(probe.value)} {}
    QUILLMERE_AVX512_PAIRS inline std::uint64_t equal(const char* hay) const {
      return _mm512_cmpeq_epi8_mask(_mm512_or_si512(_mm512_loadu_si512(hay + offset), fold), value);
    }
  };
  struct Probes {
    Probe first, letter, last;
    QUILLMERE_AVX512_PAIRS inline explicit Probes(const FoldedNeedle& needle)
        : first{needle.firstByte()}, letter{needle.firstLetter()}, last{needle.lastByte()} {}
    QUILLMERE_AVX512_PAIRS inline std::uint64_t places(const char* hay) const {
      return first.equal(hay) & letter.equal(hay) & last.equal(hay);
    }
  };
  Probes m_open, m_close;
};
#undef QUILLMERE_AVX512_PAIRS
#endif

}  // namespace quillmere
