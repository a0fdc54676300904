#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/VectorPaths.h"

namespace quillmere {

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Lower-cases A to Z only: the folding the cleaner's marker search uses. Bytes
// of national code pages are compared exactly.
constexpr char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// A marker prepared for fast searching: the marker itself (lower case) and
// three probe bytes that are tested first, sixteen positions at a time.
class FoldedNeedle {
 public:
  explicit FoldedNeedle(std::string_view lowerMarker);

  std::string_view text() const { return text_; }
  std::size_t size() const { return text_.size(); }

  // True when the bytes at hay equal the marker with A to Z folded.
  bool MatchesAt(const char* hay) const {
    for (std::size_t i = 0; i < text_.size(); ++i) {
      if (FoldAscii(hay[i]) != text_[i]) return false;
    }
    return true;
  }
  // The same with room bytes readable at hay: with sixteen, the marker is
  // compared at once. Inline, as the searches call it for every candidate.
  bool MatchesWithin(const char* hay, std::size_t room) const {
#if defined(__SSE2__)
    if (used_ != 0 && room >= 16) {
      const __m128i folded =
          _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(hay)),
                       _mm_load_si128(reinterpret_cast<const __m128i*>(letterBits_)));
      const auto same = static_cast<unsigned>(_mm_movemask_epi8(
          _mm_cmpeq_epi8(folded, _mm_load_si128(reinterpret_cast<const __m128i*>(bytes_)))));
      return (same & used_) == used_;
    }
#endif
    (void)room;
    return MatchesAt(hay);
  }

  // First position in hay[from, end) where the marker starts and fits wholly
  // before end; kNotFound when there is none.
  std::size_t Find(const char* hay, std::size_t from, std::size_t end) const;

#if defined(__SSE2__)
  // Bit k for each of hay[0, 16) that is the marker's first byte, folded.
  unsigned FirstBytes16(const char* hay) const {
    const __m128i folded =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(hay)),
                     _mm_load_si128(reinterpret_cast<const __m128i*>(probeFold_[0])));
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(folded, _mm_load_si128(reinterpret_cast<const __m128i*>(probeValue_[0])))));
  }
#endif

  // The places of hay[from, from + 64) where the marker may start, bit k for
  // from + k: where its first byte and its first probed letter are, both
  // folded, tested sixteen places at a time. Every such place leaves room for
  // the marker before end; closer to end than that, the bits are the places
  // where the marker starts and fits exactly. A set bit still wants
  // MatchesWithin.
  std::uint64_t Candidates(const char* hay, std::size_t from, std::size_t end) const {
    const std::size_t m = text_.size();
#if defined(__SSE2__)
    if (from <= end && end - from >= 64 + m) {
      const auto probe = [](const char* at, const char* fold, const char* value) {
        return _mm_cmpeq_epi8(_mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)),
                                           _mm_load_si128(reinterpret_cast<const __m128i*>(fold))),
                              _mm_load_si128(reinterpret_cast<const __m128i*>(value)));
      };
      const auto sixteen = [&](std::size_t k) {
        const char* at = hay + from + k;
        const __m128i both = _mm_and_si128(probe(at, probeFold_[0], probeValue_[0]),
                                           probe(at + probe_[1], probeFold_[1], probeValue_[1]));
        return std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(both))} << k;
      };
      const std::uint64_t places = sixteen(0) | sixteen(16) | sixteen(32) | sixteen(48);
      return places;
    }
#endif
    std::uint64_t places = 0;
    for (std::size_t k = 0; k < 64 && from + k <= end && end - from - k >= m; ++k) {
      if (MatchesAt(hay + from + k)) places |= std::uint64_t{1} << k;
    }
    return places;
  }

 private:
  std::string_view text_;
  alignas(16) char bytes_[16] = {};       // the marker, when it has sixteen bytes at most
  alignas(16) char letterBits_[16] = {};  // 0x20 where it has letters
  unsigned used_ = 0;                     // which of the sixteen it has; 0 for a longer marker
  std::size_t probe_[3];
  unsigned char value_[3];
  unsigned char fold_[3];  // 0x20 where the probe byte is a letter
  // The first two probes' value_ and fold_, sixteen times over.
  alignas(16) char probeValue_[2][16];
  alignas(16) char probeFold_[2][16];
};

}  // namespace quillmere
