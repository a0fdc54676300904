#include "core/text/LineBreaks.h"

#include <cstdint>
#include <cstring>

#include "core/text/LineFeedWidening.h"
#include "core/text/VectorPaths.h"

namespace quillmere {

namespace {

#if QUILLMERE_HAVE_AVX2_PATH
// The counts of CountLoneBreaks over whole 32-byte steps of p[0, n - 1);
// returns where it stopped.
__attribute__((target("avx2"))) std::size_t countAvx2(const char* p, std::size_t n, std::size_t& cr,
                                                      std::size_t& lf, std::size_t& pairs) {
  const __m256i vcr = _mm256_set1_epi8('\r');
  const __m256i vlf = _mm256_set1_epi8('\n');
  const __m256i zero = _mm256_setzero_si256();
  // Byte lanes count matches; they are summed into 64-bit lanes before they
  // can overflow.
  __m256i tcr = zero, tlf = zero, tpair = zero;
  std::size_t i = 0;
  while (i + 33 <= n) {
    __m256i ccr = zero, clf = zero, cpair = zero;
    for (int k = 0; k < 255 && i + 33 <= n; ++k, i += 32) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 1));
      const __m256i isCr = _mm256_cmpeq_epi8(a, vcr);
      ccr = _mm256_sub_epi8(ccr, isCr);
      clf = _mm256_sub_epi8(clf, _mm256_cmpeq_epi8(a, vlf));
      cpair = _mm256_sub_epi8(cpair, _mm256_and_si256(isCr, _mm256_cmpeq_epi8(b, vlf)));
    }
    tcr = _mm256_add_epi64(tcr, _mm256_sad_epu8(ccr, zero));
    tlf = _mm256_add_epi64(tlf, _mm256_sad_epu8(clf, zero));
    tpair = _mm256_add_epi64(tpair, _mm256_sad_epu8(cpair, zero));
  }
  alignas(32) std::uint64_t lanes[3][4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[0]), tcr);
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[1]), tlf);
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[2]), tpair);
  cr += lanes[0][0] + lanes[0][1] + lanes[0][2] + lanes[0][3];
  lf += lanes[1][0] + lanes[1][1] + lanes[1][2] + lanes[1][3];
  pairs += lanes[2][0] + lanes[2][1] + lanes[2][2] + lanes[2][3];
  return i;
}
#endif

struct BreakCounts {
  std::size_t cr = 0, lf = 0, pairs = 0;  // CR bytes, LF bytes, CR LF pairs

  std::size_t loneCr() const { return cr - pairs; }
  std::size_t lone() const { return (cr - pairs) + (lf - pairs); }
};

BreakCounts countBreaks(const char* p, std::size_t n) {
  std::size_t cr = 0, lf = 0, pairs = 0;
  std::size_t i = 0;
#if QUILLMERE_HAVE_AVX2_PATH
  if (useAvx2()) i = countAvx2(p, n, cr, lf, pairs);
#endif
#if QUILLMERE_HAVE_SSE2_PATH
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
  return {cr, lf, pairs};
}

bool isBreak(char c) {
  return c == '\r' || c == '\n';
}

// Position just after the last CR or LF in [0, end), or 0 when there is none.
std::size_t afterLastBreak(const char* base, std::size_t end) {
  std::size_t i = end;
#if QUILLMERE_HAVE_SSE2_PATH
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
  while (i > 0 && !isBreak(base[i - 1])) --i;
  return i;
}

// Writes CR LF for the break that ends at base[in - 1]; returns the new in.
inline std::size_t putBreak(char* base, std::size_t in, std::size_t& out) {
  const bool pair = base[in - 1] == '\n' && in >= 2 && base[in - 2] == '\r';
  base[--out] = '\n';
  base[--out] = '\r';
  return in - (pair ? 2 : 1);
}

#if QUILLMERE_HAVE_AVX2_PATH
// One step of ExpandBackwards while the gap is at least 32 bytes wide: the
// 32 bytes below in are stored whole above the unread bytes; only the part
// above their last break counts, then that break. Returns false when the
// gap is too narrow.
__attribute__((target("avx2"))) bool stepAvx2(char* base, std::size_t& in, std::size_t& out) {
  if (in < 32 || out - in < 32) return false;
  const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + in - 32));
  const auto m = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_or_si256(
      _mm256_cmpeq_epi8(a, _mm256_set1_epi8('\r')), _mm256_cmpeq_epi8(a, _mm256_set1_epi8('\n')))));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(base + out - 32), a);
  if (m == 0) {
    in -= 32;
    out -= 32;
    return true;
  }
  const auto above = static_cast<std::size_t>(__builtin_clz(m));
  in -= above;
  out -= above;
  in = putBreak(base, in, out);
  return true;
}

// The wide ways, as far as they go.
void expandAvx2(char* base, std::size_t& in, std::size_t& out) {
  while (stepAvx2(base, in, out)) {
  }
}
#endif

// Widens base[0, n) to base[0, grown) from the back, writing CR LF for every
// break. Moving backwards, every byte is read before its place is written.
void expandBackwards(char* base, std::size_t n, std::size_t grown, bool noCr) {
  std::size_t in = n;
  std::size_t out = grown;
  if (noCr) widenLineFeedsBackward(base, in, out);
#if QUILLMERE_HAVE_AVX2_PATH
  if (useAvx2()) expandAvx2(base, in, out);
#endif
  while (out > in) {
#if QUILLMERE_HAVE_SSE2_PATH
    // While the gap is at least a vector wide, a chunk can be stored whole
    // above the unread bytes; only the part above its last break counts.
    const __m128i vcr = _mm_set1_epi8('\r');
    const __m128i vlf = _mm_set1_epi8('\n');
    if (in >= 16 && out - in >= 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + in - 16));
      const unsigned m = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(a, vcr), _mm_cmpeq_epi8(a, vlf))));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(base + out - 16), a);
      if (m == 0) {
        in -= 16;
        out -= 16;
        continue;
      }
      const std::size_t above = static_cast<std::size_t>(__builtin_clz(m)) - 16;
      in -= above;
      out -= above;
      in = putBreak(base, in, out);
      continue;
    }
#endif
    const std::size_t run = afterLastBreak(base, in);
    out -= in - run;
    std::memmove(base + out, base + run, in - run);
    in = run;
    if (in == 0) break;
    in = putBreak(base, in, out);
  }
}

// Resizes page to grown bytes, its own bytes kept.
void widen(std::string& page, std::size_t grown) {
  if (grown > page.capacity()) {
    // Growing the string itself could double its room; a buffer of the exact
    // size keeps the peak at the old one plus the new one.
    std::string wider;
    wider.reserve(grown);
    wider.append(page);
    page.swap(wider);
  }
  page.resize(grown);
}

}  // namespace

bool doubleLoneCarriageReturns(std::string& page) {
  const std::size_t n = page.size();
  if (n == 0 || std::memchr(page.data(), '\r', n) == nullptr) return false;
  const std::size_t lone = countBreaks(page.data(), n).loneCr();
  if (lone == 0) return false;
  widen(page, n + lone);
  // From the back, so every byte is read before its place is written; next is
  // the byte that followed in the page, whatever has been written there since.
  char* base = page.data();
  std::size_t out = n + lone;
  char next = 0;
  for (std::size_t in = n; in > 0;) {
    const char c = base[--in];
    if (c == '\r' && next != '\n') base[--out] = '\r';
    base[--out] = c;
    next = c;
  }
  return true;
}

void undoubleLoneCarriageReturns(std::string& text) {
  char* base = text.data();
  const std::size_t n = text.size();
  const void* first = std::memchr(base, '\r', n);
  if (first == nullptr) return;
  std::size_t out = static_cast<std::size_t>(static_cast<const char*>(first) - base);
  for (std::size_t in = out; in < n;) {
    const char c = base[in];
    base[out++] = c;
    // A stored break that starts with CR is two bytes: CR LF as it was, or a
    // lone CR stored as CR CR, which goes back to one.
    if (c == '\r' && in + 1 < n) {
      if (base[in + 1] == '\n') base[out++] = '\n';
      in += 2;
    } else {
      ++in;
    }
  }
  text.resize(out);
}

void pairLoneCarriageReturns(std::string& text) {
  char* base = text.data();
  const std::size_t n = text.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (base[i] != '\r') continue;
    base[i + 1] = '\n';  // CR LF as it was, or the second CR of a lone one
    ++i;
  }
}

void normalizeLineBreaksInPlace(std::string& page) {
  const std::size_t n = page.size();
  if (n == 0) return;
  const bool needsFinal = !isBreak(page[n - 1]);
  // Most pages have no CR at all: every LF is a lone break, and one look at
  // each byte counts them and makes sure of it.
  const std::size_t lfs = countLineFeeds(page.data(), n);
  const bool noCr = lfs != kHasCr;
  const std::size_t lone = noCr ? lfs : countBreaks(page.data(), n).lone();
  if (lone == 0) {
    if (needsFinal) page.append("\r\n");
    return;
  }
  // Each lone break grows by one byte. Readers of page files leave room for
  // this, so the page usually widens where it is.
  const std::size_t grown = n + lone + (needsFinal ? 2 : 0);
  widen(page, grown);
  char* base = page.data();
  if (needsFinal) {
    base[grown - 2] = '\r';
    base[grown - 1] = '\n';
  }
  expandBackwards(base, n, grown - (needsFinal ? 2 : 0), noCr);
}

bool removeCutsAsCrLf(std::string& page, std::span<const ByteRange> cuts, bool hasCr) {
#if QUILLMERE_HAVE_AVX2_PATH
  if (!useAvx2()) return false;
#else
  return false;
#endif
  // Without cuts there is nothing to move: NormalizeLineBreaksInPlace widens
  // the page with one look at each byte, where this would take two.
  const std::size_t n = page.size();
  if (cuts.empty() || hasCr) return false;
  char* base = page.data();
  // The text before the first cut stays where it is, to be widened last;
  // the room it needs is left after it when the first cut is at least that
  // long. Each later piece is widened as it moves down, while the cuts
  // before it leave a gap; from where the gap runs out, the pieces are moved
  // down as they are and widened at the end, from the back.
  const std::size_t head = cuts[0].begin;
  const std::size_t headLfs = countLineFeeds(base, head);
  const bool headApart = head + headLfs <= cuts[0].end;
  std::size_t w = headApart ? head + headLfs : head;
  std::size_t widenedUpTo = headApart ? w : 0;  // the rest is still to widen
  bool widening = headApart;
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    std::size_t r = cuts[k].end;
    const std::size_t end = k + 1 < cuts.size() ? cuts[k + 1].begin : n;
    if (widening) {
      widenLineFeedsForward(base, n, r, end, w);
      widening = r == end;
      widenedUpTo = w;
    }
    if (w != r) std::memmove(base + w, base + r, end - r);
    w += end - r;
  }
  const std::size_t restLfs = countLineFeeds(base + widenedUpTo, w - widenedUpTo);
  // A last line without a break gets one, as everywhere with CR LF.
  const std::size_t lastAt = headApart && w == head + headLfs ? head : w;
  const bool needsFinal = lastAt > 0 && base[lastAt - 1] != '\n';
  const std::size_t size = w + restLfs;
  const std::size_t grown = size + (needsFinal ? 2 : 0);
  widen(page, grown);
  base = page.data();
  if (needsFinal) {
    base[grown - 2] = '\r';
    base[grown - 1] = '\n';
  }
  expandBackwards(base + widenedUpTo, w - widenedUpTo, size - widenedUpTo, true);
  if (headApart) expandBackwards(base, head, head + headLfs, true);
  return true;
}

}  // namespace quillmere
