/*
 * Finds the leftmost place where a lower-case marker occurs in a byte buffer, ignoring ASCII case.
 * The constructor picks three probe positions in the marker; the search tests those at sixteen
 * starts at once where SSE2 is available, and confirms each candidate with a full comparison. The
 * starts left over, or all of them without SSE2, go through a plain loop.
 */
#include "engine/FoldedSearch.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillmere {

namespace {

bool IsLowerLetter(char c) {
  return c >= 'a' && c <= 'z';
}

}  // namespace

// The marker must already be lower-case: only the searched text is folded, so a capital in the
// marker would never match.
FoldedNeedle::FoldedNeedle(std::string_view lowerMarker) : text_(lowerMarker) {
  const std::size_t m = text_.size();
  // Probe the first byte, the first letter after it (letters are rarer than
  // '<' and '/' in markup) and the last byte.
  std::size_t middle = m > 1 ? 1 : 0;
  for (std::size_t i = 1; i + 1 < m; ++i) {
    if (IsLowerLetter(text_[i])) {
      middle = i;
      break;
    }
  }
  // For "</script>" the probes are 0, 2 and 8: '<', 's' and '>'. A one-byte marker probes position
  // 0 three times, and an empty one gets zeros that Find never uses.
  probe_[0] = 0;
  probe_[1] = middle;
  probe_[2] = m > 0 ? m - 1 : 0;
  for (int k = 0; k < 3; ++k) {
    const char c = m > 0 ? text_[probe_[k]] : 0;
    value_[k] = static_cast<unsigned char>(c);
    fold_[k] = IsLowerLetter(c) ? 0x20 : 0;
  }
}

bool FoldedNeedle::MatchesAt(const char* hay) const {
  for (std::size_t i = 0; i < text_.size(); ++i) {
    if (FoldAscii(hay[i]) != text_[i]) return false;
  }
  return true;
}

std::size_t FoldedNeedle::Find(const char* hay, std::size_t from, std::size_t end) const {
  const std::size_t m = text_.size();
  if (m == 0 || from > end || end - from < m) return kNotFound;
  const std::size_t last = end - m;  // last possible start
  std::size_t i = from;
#if defined(__SSE2__)
  // OR-ing 0x20 into a byte and comparing with a lower-case letter matches that
  // letter in both cases and nothing else, so the probes fold exactly.
  const __m128i v0 = _mm_set1_epi8(static_cast<char>(value_[0]));
  const __m128i v1 = _mm_set1_epi8(static_cast<char>(value_[1]));
  const __m128i v2 = _mm_set1_epi8(static_cast<char>(value_[2]));
  const __m128i f0 = _mm_set1_epi8(static_cast<char>(fold_[0]));
  const __m128i f1 = _mm_set1_epi8(static_cast<char>(fold_[1]));
  const __m128i f2 = _mm_set1_epi8(static_cast<char>(fold_[2]));
  const std::size_t p1 = probe_[1], p2 = probe_[2];
  // The furthest byte loaded is at i + 15 + (m - 1), which this bound keeps below end.
  while (i + 15 <= last) {
    const char* base = hay + i;
    const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base));
    const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + p1));
    const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + p2));
    const __m128i e0 = _mm_cmpeq_epi8(_mm_or_si128(b0, f0), v0);
    const __m128i e1 = _mm_cmpeq_epi8(_mm_or_si128(b1, f1), v1);
    const __m128i e2 = _mm_cmpeq_epi8(_mm_or_si128(b2, f2), v2);
    unsigned mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_and_si128(e0, e1), e2)));
    // Bit k stands for start i + k, so taking the lowest bit first returns the leftmost match.
    while (mask != 0) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
      if (MatchesAt(base + bit)) return i + bit;
      mask &= mask - 1;
    }
    i += 16;
  }
#endif
  const char first = text_[0];
  for (; i <= last; ++i) {
    if (FoldAscii(hay[i]) == first && MatchesAt(hay + i)) return i;
  }
  return kNotFound;
}

}  // namespace quillmere
