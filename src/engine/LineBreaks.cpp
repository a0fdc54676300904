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
  const __m128i vcr = _mm_set1_epi8('\r');
  const __m128i vlf = _mm_set1_epi8('\n');
  for (; i + 17 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
    const unsigned mcr = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, vcr)));
    const unsigned mlf = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, vlf)));
    const unsigned mnext = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, vlf)));
    cr += static_cast<std::size_t>(__builtin_popcount(mcr));
    lf += static_cast<std::size_t>(__builtin_popcount(mlf));
    pairs += static_cast<std::size_t>(__builtin_popcount(mcr & mnext));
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

// Position just after the last CR or LF in [0, end), or 0 when there is none.
std::size_t AfterLastBreak(const char* base, std::size_t end) {
  std::size_t i = end;
#if defined(__SSE2__)
  const __m128i vcr = _mm_set1_epi8('\r');
  const __m128i vlf = _mm_set1_epi8('\n');
  while (i >= 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i - 16));
    const unsigned m = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(a, vcr), _mm_cmpeq_epi8(a, vlf))));
    if (m != 0) return i - 16 + static_cast<std::size_t>(32 - __builtin_clz(m));
    i -= 16;
  }
#endif
  while (i > 0 && base[i - 1] != '\r' && base[i - 1] != '\n') --i;
  return i;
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
  // Each lone break grows by one byte. Widen the string, then copy from the
  // back so no byte is overwritten before it is read.
  const std::size_t grown = n + lone + (needsFinal ? 2 : 0);
  page.resize(grown);
  char* base = page.data();
  std::size_t out = grown;
  if (needsFinal) {
    base[--out] = '\n';
    base[--out] = '\r';
  }
  std::size_t in = n;
  while (in > 0 && out > in) {
    const std::size_t run = AfterLastBreak(base, in);
    const std::size_t len = in - run;
    out -= len;
    std::memmove(base + out, base + run, len);
    in = run;
    if (in == 0) break;
    // base[in - 1] is a break.
    const char c = base[in - 1];
    if (c == '\n' && in >= 2 && base[in - 2] == '\r') {
      in -= 2;
    } else {
      in -= 1;
    }
    base[--out] = '\n';
    base[--out] = '\r';
  }
}

}  // namespace quillmere
