#include "engine/LineBreaks.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillmere {

namespace {

// Number of line breaks that are not already CR LF.
std::size_t CountLoneBreaks(const char* p, std::size_t n) {
  std::size_t cr = 0, lf = 0, pairs = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Byte lanes count matches (each match subtracts -1); they are summed into
  // 64-bit lanes before they can overflow.
  const __m128i vcr = _mm_set1_epi8('\r');
  const __m128i vlf = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  while (i + 17 <= n) {
    __m128i ccr = zero, clf = zero, cpair = zero;
    for (int k = 0; k < 255 && i + 17 <= n; ++k, i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
      const __m128i isCr = _mm_cmpeq_epi8(a, vcr);
      ccr = _mm_sub_epi8(ccr, isCr);
      clf = _mm_sub_epi8(clf, _mm_cmpeq_epi8(a, vlf));
      cpair = _mm_sub_epi8(cpair, _mm_and_si128(isCr, _mm_cmpeq_epi8(b, vlf)));
    }
    auto sum = [&](__m128i v) {
      const __m128i s = _mm_sad_epu8(v, zero);
      return static_cast<std::size_t>(_mm_cvtsi128_si64(s)) +
             static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(s, s)));
    };
    cr += sum(ccr);
    lf += sum(clf);
    pairs += sum(cpair);
  }
#endif
  for (; i < n; ++i) {
    if (p[i] == '\r') {
      ++cr;
      if (i + 1 < n && p[i + 1] == '\n') ++pairs;
    } else if (p[i] == '\n') {
      ++lf;
    }
  }
  return (cr - pairs) + (lf - pairs);
}

// First CR or LF in [p, end), or end.
const char* FindBreak(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i vcr = _mm_set1_epi8('\r');
  const __m128i vlf = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned m = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(a, vcr), _mm_cmpeq_epi8(a, vlf))));
    if (m != 0) return p + __builtin_ctz(m);
    p += 16;
  }
#endif
  while (p < end && *p != '\r' && *p != '\n') ++p;
  return p;
}

bool IsBreak(char c) {
  return c == '\r' || c == '\n';
}

}  // namespace

void NormalizeLineBreaksInPlace(std::string& page) {
  const std::size_t n = page.size();
  if (n == 0) return;
  const bool needsFinal = !IsBreak(page[n - 1]);
  const std::size_t lone = CountLoneBreaks(page.data(), n);
  if (lone == 0) {
    if (needsFinal) page.append("\r\n");
    return;
  }
  // Each lone break grows by one byte. A fresh buffer of the exact size costs
  // no more memory than growing the old one would, and one copy instead of two.
  std::string out;
  out.resize(n + lone + (needsFinal ? 2 : 0));
  char* o = out.data();
  const char* p = page.data();
  const char* const end = p + n;
  while (p < end) {
    const char* q = FindBreak(p, end);
    std::memcpy(o, p, static_cast<std::size_t>(q - p));
    o += q - p;
    if (q == end) break;
    p = q + ((*q == '\r' && q + 1 < end && q[1] == '\n') ? 2 : 1);
    o[0] = '\r';
    o[1] = '\n';
    o += 2;
  }
  if (needsFinal) {
    o[0] = '\r';
    o[1] = '\n';
  }
  page.swap(out);
}

}  // namespace quillmere
