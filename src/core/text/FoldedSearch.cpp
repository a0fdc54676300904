#include "core/text/FoldedSearch.h"

#include <cstring>

#include "core/text/VectorPaths.h"

namespace quillmere {

namespace {

// Marks a position where the wide scan stopped without a match.
constexpr std::size_t kAvx2Resume = std::size_t{1} << 63;

bool isLowerLetter(char c) {
  return c >= 'a' && c <= 'z';
}

}  // namespace

FoldedNeedle::FoldedNeedle(std::string_view lowerMarker) : m_text(lowerMarker) {
  const std::size_t m = m_text.size();
  std::size_t letter = m > 1 ? 1 : 0;
  for (std::size_t i = 1; i + 1 < m; ++i) {
    if (isLowerLetter(m_text[i])) {
      letter = i;
      break;
    }
  }
  for (char* any : {m_bytes, m_letterBits, m_headBytes, m_headBits}) std::memset(any, 0xFF, 32);
  for (std::size_t i = 0; i < m && i < 16; ++i) {
    m_bytes[i] = m_headBytes[16 + i] = m_text[i];
    m_letterBits[i] = m_headBits[16 + i] = isLowerLetter(m_text[i]) ? 0x20 : 0;
  }
  const std::size_t offsets[3] = {0, letter, m > 0 ? m - 1 : 0};
  for (int k = 0; k < 3; ++k) {
    const char c = m > 0 ? m_text[offsets[k]] : 0;
    m_probes[k].offset = offsets[k];
    std::memset(m_probes[k].value, c, 16);
    std::memset(m_probes[k].fold, isLowerLetter(c) ? 0x20 : 0, 16);
  }
  for (std::size_t i = 0; i + 1 < m; ++i) {
    m_endsHead[static_cast<unsigned char>(m_text[i])] = true;
    if (isLowerLetter(m_text[i])) m_endsHead[static_cast<unsigned char>(m_text[i] - 32)] = true;
  }
}

#if QUILLMERE_HAVE_AVX2_PATH
namespace {

// The probe scan 32 positions at a time, for processors that have AVX2; the
// binary stays portable and picks it at run time. Returns the match, or the
// position to go on from marked with kAvx2Resume.
__attribute__((target("avx2"))) std::size_t probeAvx2(const FoldedNeedle& needle, const char* hay,
                                                      std::size_t i, std::size_t last,
                                                      const FoldedNeedle::Probe* probes) {
  const __m256i v0 = _mm256_set1_epi8(probes[0].value[0]);
  const __m256i v1 = _mm256_set1_epi8(probes[1].value[0]);
  const __m256i v2 = _mm256_set1_epi8(probes[2].value[0]);
  const __m256i f0 = _mm256_set1_epi8(probes[0].fold[0]);
  const __m256i f1 = _mm256_set1_epi8(probes[1].fold[0]);
  const __m256i f2 = _mm256_set1_epi8(probes[2].fold[0]);
  const std::size_t p1 = probes[1].offset, p2 = probes[2].offset;
  while (i + 31 <= last) {
    const char* base = hay + i;
    const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base));
    const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + p1));
    const __m256i b2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + p2));
    const __m256i e0 = _mm256_cmpeq_epi8(_mm256_or_si256(b0, f0), v0);
    const __m256i e1 = _mm256_cmpeq_epi8(_mm256_or_si256(b1, f1), v1);
    const __m256i e2 = _mm256_cmpeq_epi8(_mm256_or_si256(b2, f2), v2);
    unsigned mask =
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(_mm256_and_si256(e0, e1), e2)));
    while (mask != 0) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
      if (needle.matchesWithin(base + bit, last + needle.size() - i - bit)) return i + bit;
      mask &= mask - 1;
    }
    i += 32;
  }
  return i | kAvx2Resume;
}

}  // namespace
#endif

__attribute__((flatten)) std::size_t FoldedNeedle::find(const char* hay, std::size_t from,
                                                        std::size_t end) const {
  const std::size_t m = m_text.size();
  if (m == 0 || from > end || end - from < m) return kNotFound;
  const std::size_t last = end - m;  // last possible start
  std::size_t i = from;
#if QUILLMERE_HAVE_SSE2_PATH
  // On a page full of blocks the next marker is mostly a few bytes on, as
  // after a removal: the first sixteen places are tried before the wide scan
  // is set up.
  if (last - i >= 16) {
    auto mask = firstBytes16(hay + i);
    while (mask != 0) {
      const auto bit = static_cast<unsigned>(__builtin_ctz(mask));
      if (matchesWithin(hay + i + bit, end - i - bit)) return i + bit;
      mask &= mask - 1;
    }
    i += 16;
  }
#endif
#if QUILLMERE_HAVE_AVX2_PATH
  if (useAvx2() && last - i >= 64) {
    const std::size_t at = probeAvx2(*this, hay, i, last, m_probes);
    if ((at & kAvx2Resume) == 0) return at;
    i = at & ~kAvx2Resume;
  }
#endif
#if QUILLMERE_HAVE_SSE2_PATH
  // OR-ing 0x20 into a byte and comparing with a lower-case letter matches that
  // letter in both cases and nothing else, so the probes fold exactly.
  const auto load = [](const char* sixteen) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(sixteen));
  };
  const __m128i v0 = load(m_probes[0].value), f0 = load(m_probes[0].fold);
  const __m128i v1 = load(m_probes[1].value), f1 = load(m_probes[1].fold);
  const __m128i v2 = load(m_probes[2].value), f2 = load(m_probes[2].fold);
  const std::size_t p1 = m_probes[1].offset, p2 = m_probes[2].offset;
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
    while (mask != 0) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
      if (matchesWithin(base + bit, end - i - bit)) return i + bit;
      mask &= mask - 1;
    }
    i += 16;
  }
#endif
  const char first = m_text[0];
  for (; i <= last; ++i) {
    if (foldAscii(hay[i]) == first && matchesWithin(hay + i, end - i)) return i;
  }
  return kNotFound;
}

}  // namespace quillmere
