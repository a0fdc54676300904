#include "core/NearSearch.h"

#include <algorithm>

namespace quillmere {

namespace {

// The places of hay[0, 64) where both probes of a marker are, bit k for
// hay + k, sixteen at a time. OR-ing 0x20 into a byte and comparing with a
// lower-case letter matches that letter in both cases and nothing else.
std::uint64_t PlacesSse2(const FoldedNeedle& needle, const char* hay) {
#if defined(__SSE2__)
  const auto equal = [](const char* at, const FoldedNeedle::Probe& probe) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + probe.offset));
    return _mm_cmpeq_epi8(
        _mm_or_si128(bytes, _mm_load_si128(reinterpret_cast<const __m128i*>(probe.fold))),
        _mm_load_si128(reinterpret_cast<const __m128i*>(probe.value)));
  };
  std::uint64_t places = 0;
  for (std::size_t k = 0; k < 64; k += 16) {
    const __m128i both =
        _mm_and_si128(equal(hay + k, needle.FirstByte()), equal(hay + k, needle.FirstLetter()));
    places |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(both))} << k;
  }
  return places;
#else
  std::uint64_t places = 0;
  for (std::size_t k = 0; k < 64; ++k) {
    if (FoldAscii(hay[k]) == needle.text()[0]) places |= std::uint64_t{1} << k;
  }
  return places;
#endif
}

#if QUILLMERE_HAVE_AVX2_PATH
__attribute__((target("avx2"))) inline __m256i EqualAvx2(const char* at,
                                                         const FoldedNeedle::Probe& probe) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + probe.offset));
  const __m256i fold =
      _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(probe.fold)));
  const __m256i value =
      _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(probe.value)));
  return _mm256_cmpeq_epi8(_mm256_or_si256(bytes, fold), value);
}

// PlacesSse2 32 at a time, for processors that have AVX2.
__attribute__((target("avx2"))) inline std::uint64_t PlacesAvx2(const FoldedNeedle& needle,
                                                                const char* hay) {
  const auto half = [&](std::size_t k) __attribute__((target("avx2"))) {
    const __m256i both = _mm256_and_si256(EqualAvx2(hay + k, needle.FirstByte()),
                                          EqualAvx2(hay + k, needle.FirstLetter()));
    return std::uint64_t{static_cast<unsigned>(_mm256_movemask_epi8(both))} << k;
  };
  return half(0) | half(32);
}

// Both markers' places in one call.
__attribute__((target("avx2"))) void PlacesAvx2(const FoldedNeedle& open, const FoldedNeedle& close,
                                                const char* hay, std::uint64_t& opens,
                                                std::uint64_t& closes) {
  opens = PlacesAvx2(open, hay);
  closes = PlacesAvx2(close, hay);
}
#endif

// The first of the places set in ahead, bit k for from + k, where the marker
// starts.
std::size_t FirstAmong(const FoldedNeedle& needle, const char* text, std::uint64_t ahead,
                       std::size_t from) {
  for (; ahead != 0; ahead &= ahead - 1) {
    const std::size_t at = from + static_cast<unsigned>(std::countr_zero(ahead));
    if (needle.MatchesSixteenAt(text + at)) return at;
  }
  return kNotFound;
}

}  // namespace

NearSearch::NearSearch(const FoldedNeedle& open, const FoldedNeedle& close, const char* text,
                       std::size_t from, std::size_t end)
    : open_{open},
      close_{close},
      text_{text},
      end_{end},
      // The places read, their sixteen bytes each and the probes past them;
      // markers longer than sixteen bytes are left to the wide scan.
      room_{open.size() <= 16 && close.size() <= 16
                ? kSpan + 16 + std::max(open.size(), close.size())
                : kNotFound},
      base_{from - 2 * kSpan} {}

std::size_t NearSearch::FindFurther(const FoldedNeedle& needle, const std::uint64_t& places,
                                    std::size_t from) {
  // Unsigned, so that a start before the places reads afresh too.
  if (from - base_ >= kSpan && !Read(from - base_ < 2 * kSpan ? base_ + kSpan : from)) {
    return needle.Find(text_, from, end_);
  }
  std::size_t at = FirstAmong(needle, text_, places >> (from - base_), from);
  if (at != kNotFound) return at;
  from = base_ + kSpan;
  if (!Read(from)) return needle.Find(text_, from, end_);
  at = FirstAmong(needle, text_, places, from);
  return at != kNotFound ? at : needle.Find(text_, from + kSpan, end_);
}

inline bool NearSearch::Read(std::size_t base) {
  if (room_ > end_ || base > end_ - room_) return false;
  base_ = base;
#if QUILLMERE_HAVE_AVX2_PATH
  if (kHasAvx2) {
    PlacesAvx2(open_, close_, text_ + base, opens_, closes_);
    return true;
  }
#endif
  opens_ = PlacesSse2(open_, text_ + base);
  closes_ = PlacesSse2(close_, text_ + base);
  return true;
}

}  // namespace quillmere
