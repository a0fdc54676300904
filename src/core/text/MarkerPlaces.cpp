/*
 * Narrows 64 neighbouring start positions down to those where either of two markers may begin,
 * giving one 64-bit mask per marker. Each probe compares one byte of the marker, at its offset,
 * with the text for a whole run of positions, and the results are ANDed: a clear bit rules the
 * marker out, a set bit is only a candidate. The path argument selects the vector width, with the
 * 16-byte or plain byte version as the fallback. Nothing is kept between calls.
 */
#include "core/text/MarkerPlaces.h"

#include "core/text/VectorPaths.h"

namespace quillmere {

namespace {

// OR-ing 0x20 into a byte and comparing with a lower-case letter matches that
// letter in both cases and nothing else; the probes fold exactly so.
std::uint64_t placesSse2(const FoldedNeedle& needle, const char* hay, bool lastByte) {
  std::uint64_t places = 0;
#if QUILLMERE_HAVE_SSE2_PATH
  const auto equal = [](const char* at, const FoldedNeedle::Probe& probe) {
    // The probe's offset shifts the load, so byte j of the result speaks for a marker starting at
    // at + j. That address can have any alignment, while the fold and value arrays must be 16-byte
    // aligned for the loads below.
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + probe.offset));
    return _mm_cmpeq_epi8(
        _mm_or_si128(bytes, _mm_load_si128(reinterpret_cast<const __m128i*>(probe.fold))),
        _mm_load_si128(reinterpret_cast<const __m128i*>(probe.value)));
  };
  for (std::size_t k = 0; k < 64; k += 16) {
    __m128i both =
        _mm_and_si128(equal(hay + k, needle.firstByte()), equal(hay + k, needle.firstLetter()));
    if (lastByte) both = _mm_and_si128(both, equal(hay + k, needle.lastByte()));
    // Each round yields 16 bits, moved to their place in the mask: a match at byte 3 of the round
    // with k = 32 becomes bit 35.
    places |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(both))} << k;
  }
#else
  const std::size_t letter = needle.firstLetter().offset;
  const std::size_t last = needle.size() - 1;
  for (std::size_t k = 0; k < 64; ++k) {
    // For "</style>", with its first letter at offset 2, a '<' at hay[5] and an 's' or 'S' at
    // hay[7] set bit 5.
    if (foldAscii(hay[k]) == needle.text()[0] &&
        foldAscii(hay[k + letter]) == needle.text()[letter] &&
        (!lastByte || foldAscii(hay[k + last]) == needle.text()[last])) {
      places |= std::uint64_t{1} << k;
    }
  }
#endif
  return places;
}

#if QUILLMERE_HAVE_AVX2_PATH
__attribute__((target("avx2"))) inline __m256i equalAvx2(const char* at,
                                                         const FoldedNeedle::Probe& probe) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + probe.offset));
  // The same sixteen bytes go into both 128-bit halves, so all 32 text bytes meet the same fold
  // and value.
  const __m256i fold =
      _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(probe.fold)));
  const __m256i value =
      _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(probe.value)));
  return _mm256_cmpeq_epi8(_mm256_or_si256(bytes, fold), value);
}

__attribute__((target("avx2"))) inline std::uint64_t placesAvx2(const FoldedNeedle& needle,
                                                                const char* hay, bool lastByte) {
  // A lambda is a function of its own, so it needs the target attribute again to use AVX2
  // intrinsics.
  const auto half = [&](std::size_t k) __attribute__((target("avx2"))) {
    __m256i both = _mm256_and_si256(equalAvx2(hay + k, needle.firstByte()),
                                    equalAvx2(hay + k, needle.firstLetter()));
    if (lastByte) both = _mm256_and_si256(both, equalAvx2(hay + k, needle.lastByte()));
    // The cast to unsigned must come before widening: a match at byte 31 makes the int negative,
    // and sign extension would set bits 32 to 63 as well.
    return std::uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(both))} << k;
  };
  return half(0) | half(32);
}

// Both markers in one call.
__attribute__((target("avx2"))) void bothAvx2(const FoldedNeedle& open, const FoldedNeedle& close,
                                              const char* hay, bool lastBytes, std::uint64_t& opens,
                                              std::uint64_t& closes) {
  opens = placesAvx2(open, hay, lastBytes);
  closes = placesAvx2(close, hay, lastBytes);
}
#endif

#if QUILLMERE_HAVE_AVX512_PATH
// The places of both markers, 64 at a time.
__attribute__((target("avx512f,avx512bw"))) void bothAvx512(const FoldedNeedle& open,
                                                            const FoldedNeedle& close,
                                                            const char* hay, bool lastBytes,
                                                            std::uint64_t& opens,
                                                            std::uint64_t& closes) {
  const auto equal = [hay](const FoldedNeedle::Probe& probe)
      __attribute__((target("avx512f,avx512bw"))) {
    const __m512i bytes = _mm512_loadu_si512(hay + probe.offset);
    // The comparison delivers its 64 bits directly as a mask, so no rounds have to be shifted
    // together.
    return static_cast<std::uint64_t>(_mm512_cmpeq_epi8_mask(
        _mm512_or_si512(bytes, broadcastSixteen(probe.fold)), broadcastSixteen(probe.value)));
  };
  opens = equal(open.firstByte()) & equal(open.firstLetter());
  closes = equal(close.firstByte()) & equal(close.firstLetter());
  if (lastBytes) {
    opens &= equal(open.lastByte());
    closes &= equal(close.lastByte());
  }
}
#endif

}  // namespace

void markerPlaces(const FoldedNeedle& open, const FoldedNeedle& close, const char* hay,
                  VectorPath path, std::uint64_t& opens, std::uint64_t& closes,
                  PlaceProbes probes) {
  const bool lastBytes = probes == PlaceProbes::AndLastByte;
#if QUILLMERE_HAVE_AVX512_PATH
  // The path is taken as given, without asking the processor, so it must name instructions the
  // machine can run.
  if (path == VectorPath::Avx512) {
    bothAvx512(open, close, hay, lastBytes, opens, closes);
    return;
  }
#endif
#if QUILLMERE_HAVE_AVX2_PATH
  if (path == VectorPath::Avx2) {
    bothAvx2(open, close, hay, lastBytes, opens, closes);
    return;
  }
#endif
  (void)path;
  // Also reached when the requested path was not built in.
  opens = placesSse2(open, hay, lastBytes);
  closes = placesSse2(close, hay, lastBytes);
}

}  // namespace quillmere
