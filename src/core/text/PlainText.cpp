/*
 * Scans a text once, front to back, for a CR or a '<' directly followed by x or X, and stops at
 * the first block or byte that has one. Blocks of 32 bytes come first, then 16, then single bytes,
 * each stage resuming at the index where the one before stopped.
 */
#include "core/text/PlainText.h"

#include <cstddef>

#include "core/text/FoldedSearch.h"
#include "core/text/VectorPaths.h"

namespace quillmere {

namespace {

// A '<' as the very last byte has no follower and does not count; the size check also keeps p[i +
// 1] inside the text.
bool startsEither(const char* p, std::size_t i, std::size_t size) {
  return p[i] == '\r' || (p[i] == '<' && i + 1 < size && foldAscii(p[i + 1]) == 'x');
}

#if QUILLMERE_HAVE_AVX2_PATH
// Thirty-two places at a time while 33 bytes are left; returns where it
// stopped, or kNotFound when one of them starts either.
__attribute__((target("avx2"))) std::size_t scanAvx2(const char* p, std::size_t size) {
  const __m256i cr = _mm256_set1_epi8('\r');
  const __m256i lt = _mm256_set1_epi8('<');
  const __m256i x = _mm256_set1_epi8('x');
  const __m256i fold = _mm256_set1_epi8(0x20);
  std::size_t i = 0;
  // The second load starts one byte later, hence 33: it pairs a '<' at byte 31 with an x at byte
  // 32. With size 64 only the block at 0 is read here, and 32 is returned.
  for (; i + 33 <= size; i += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 1));
    const __m256i xmp =
        _mm256_and_si256(_mm256_cmpeq_epi8(a, lt), _mm256_cmpeq_epi8(_mm256_or_si256(b, fold), x));
    if (!_mm256_testz_si256(_mm256_or_si256(_mm256_cmpeq_epi8(a, cr), xmp), _mm256_set1_epi8(-1))) {
      return kNotFound;
    }
  }
  return i;
}
#endif

}  // namespace

bool holdsCarriageReturnOrXmp(std::string_view text) {
  const char* p = text.data();
  const std::size_t size = text.size();
  std::size_t i = 0;
#if QUILLMERE_HAVE_AVX2_PATH
  if (useAvx2()) {
    i = scanAvx2(p, size);
    // Here kNotFound signals a hit, not a miss; any other value is the index to go on from.
    if (i == kNotFound) return true;
  }
#endif
#if QUILLMERE_HAVE_SSE2_PATH
  // OR-ing 0x20 into a byte and comparing with 'x' matches x and X alone.
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lt = _mm_set1_epi8('<');
  const __m128i x = _mm_set1_epi8('x');
  const __m128i fold = _mm_set1_epi8(0x20);
  for (; i + 17 <= size; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
    const __m128i xmp =
        _mm_and_si128(_mm_cmpeq_epi8(a, lt), _mm_cmpeq_epi8(_mm_or_si128(b, fold), x));
    if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(a, cr), xmp)) != 0) return true;
  }
#endif
  for (; i < size; ++i) {
    if (startsEither(p, i, size)) return true;
  }
  return false;
}

}  // namespace quillmere
