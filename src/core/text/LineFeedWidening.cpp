#include "core/text/LineFeedWidening.h"

#include <cstdint>

#include "core/text/VectorPaths.h"

namespace quillmere {

namespace {

#if QUILLMERE_HAVE_SSE2_PATH
// Sixteen bytes a step without a byte shuffle: a step without an LF is one
// store, one with LFs goes byte by byte. Lines are long enough in pages that
// most steps are of the first kind. (Going backwards, the caller has such a
// loop of its own.)
unsigned lineFeedsOf(__m128i a) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, _mm_set1_epi8('\n'))));
}

std::size_t countSse2(const char* p, std::size_t n, std::size_t& lf, bool& cr) {
  const __m128i vlf = _mm_set1_epi8('\n');
  const __m128i vcr = _mm_set1_epi8('\r');
  const __m128i zero = _mm_setzero_si128();
  __m128i total = zero, crs = zero;
  std::size_t i = 0;
  while (i + 16 <= n) {
    // Byte lanes count up to 255 matches before they are summed.
    __m128i count = zero;
    for (int k = 0; k < 255 && i + 16 <= n; ++k, i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      count = _mm_sub_epi8(count, _mm_cmpeq_epi8(a, vlf));
      crs = _mm_or_si128(crs, _mm_cmpeq_epi8(a, vcr));
    }
    total = _mm_add_epi64(total, _mm_sad_epu8(count, zero));
  }
  lf += static_cast<std::size_t>(_mm_cvtsi128_si64(total)) +
        static_cast<std::size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(total, total)));
  cr = cr || _mm_movemask_epi8(crs) != 0;
  return i;
}

// Stops, as the bytes after it do, where an LF's two bytes would reach the
// next unread one.
void forwardSse2(char* base, std::size_t& unread, std::size_t end, std::size_t& written) {
  std::size_t from = unread, to = written;
  while (from + 16 <= end) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + from));
    if (lineFeedsOf(a) == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(base + to), a);
      from += 16;
      to += 16;
      continue;
    }
    for (const std::size_t stop = from + 16; from < stop; ++from) {
      if (from - to < 2) {
        unread = from;
        written = to;
        return;
      }
      const char c = base[from];
      if (c == '\n') base[to++] = '\r';
      base[to++] = c;
    }
  }
  unread = from;
  written = to;
}
#endif

#if QUILLMERE_HAVE_AVX2_PATH
// The gap between the unread bytes and the written ones that a step needs.
// Going backwards, a step adds as many bytes as it has LFs, and its stores
// reach up to eight bytes below what they fill. Going forwards, the last
// store starts after 24 bytes and their LFs and is sixteen wide, so it ends
// at most 40 bytes and the LFs of the bytes it read past where the step
// started: the gap of 40 covers it, as those LFs are read bytes too.
constexpr std::size_t kBackwardGap = 8;
constexpr std::size_t kForwardGap = 40;

// For every pattern of LFs in eight bytes, the shuffles that write the eight
// with a CR before each LF into 8 + (number of LFs) bytes of a vector, at its
// top (for stores that end where the text goes) or at its bottom (for
// stores that start there). Lane 8 holds the CR; lanes left over are zero.
struct Shuffles {
  alignas(16) std::uint8_t atTop[256][16];
  alignas(16) std::uint8_t atBottom[256][16];

  Shuffles() {
    for (unsigned lfs = 0; lfs < 256; ++lfs) {
      int to = 15;
      for (int from = 7; from >= 0; --from) {
        atTop[lfs][to--] = static_cast<std::uint8_t>(from);
        if ((lfs >> from & 1) != 0) atTop[lfs][to--] = 8;
      }
      while (to >= 0) atTop[lfs][to--] = 0x80;
      to = 0;
      for (int from = 0; from < 8; ++from) {
        if ((lfs >> from & 1) != 0) atBottom[lfs][to++] = 8;
        atBottom[lfs][to++] = static_cast<std::uint8_t>(from);
      }
      while (to < 16) atBottom[lfs][to++] = 0x80;
    }
  }
};
const Shuffles kShuffles;

__attribute__((target("avx2,popcnt"))) inline std::size_t added(unsigned lfs) {
  return static_cast<std::size_t>(__builtin_popcount(lfs));
}

// Eight bytes of group, widened, stored to end at out; returns the new out.
__attribute__((target("avx2,popcnt"))) inline std::size_t putEnding(char* base, std::size_t out,
                                                                    __m128i group, unsigned lfs) {
  const __m128i widened = _mm_shuffle_epi8(
      group, _mm_load_si128(reinterpret_cast<const __m128i*>(kShuffles.atTop[lfs])));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(base + out - 16), widened);
  return out - 8 - added(lfs);
}

// Eight bytes of group, widened, stored from to on; returns the new to.
__attribute__((target("avx2,popcnt"))) inline std::size_t putStarting(char* base, std::size_t to,
                                                                      __m128i group, unsigned lfs) {
  const __m128i widened = _mm_shuffle_epi8(
      group, _mm_load_si128(reinterpret_cast<const __m128i*>(kShuffles.atBottom[lfs])));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(base + to), widened);
  return to + 8 + added(lfs);
}

// Each eight bytes of a with lane 8 and up CR, lowest first.
struct Groups {
  __m128i of[4];
  __attribute__((target("avx2"))) explicit Groups(__m256i a) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i low = _mm256_castsi256_si128(a);
    const __m128i high = _mm256_extracti128_si256(a, 1);
    of[0] = _mm_unpacklo_epi64(low, cr);
    of[1] = _mm_unpackhi_epi64(low, cr);
    of[2] = _mm_unpacklo_epi64(high, cr);
    of[3] = _mm_unpackhi_epi64(high, cr);
  }
};

__attribute__((target("avx2"))) unsigned lineFeedsOf(__m256i a) {
  return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, _mm256_set1_epi8('\n'))));
}

__attribute__((target("avx2"))) std::size_t countAvx2(const char* p, std::size_t n, std::size_t& lf,
                                                      bool& cr) {
  const __m256i vlf = _mm256_set1_epi8('\n');
  const __m256i vcr = _mm256_set1_epi8('\r');
  const __m256i zero = _mm256_setzero_si256();
  __m256i total = zero, crs = zero;
  std::size_t i = 0;
  while (i + 32 <= n) {
    // Byte lanes count up to 255 matches before they are summed.
    __m256i count = zero;
    for (int k = 0; k < 255 && i + 32 <= n; ++k, i += 32) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
      count = _mm256_sub_epi8(count, _mm256_cmpeq_epi8(a, vlf));
      crs = _mm256_or_si256(crs, _mm256_cmpeq_epi8(a, vcr));
    }
    total = _mm256_add_epi64(total, _mm256_sad_epu8(count, zero));
  }
  alignas(32) std::uint64_t lanes[4];
  _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), total);
  lf += lanes[0] + lanes[1] + lanes[2] + lanes[3];
  cr = cr || _mm256_movemask_epi8(crs) != 0;
  return i;
}

__attribute__((target("avx2,popcnt"))) void backwardAvx2(char* base, std::size_t& unread,
                                                         std::size_t& written) {
  // Kept in locals: stores through base could otherwise alias them.
  std::size_t in = unread, out = written;
  while (in >= 32 && out - in >= 32 + kBackwardGap) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + in - 32));
    const unsigned lfs = lineFeedsOf(a);
    if (lfs == 0) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(base + out - 32), a);
      out -= 32;
    } else {
      const Groups groups(a);
      out = putEnding(base, out, groups.of[3], lfs >> 24);
      out = putEnding(base, out, groups.of[2], (lfs >> 16) & 0xFF);
      out = putEnding(base, out, groups.of[1], (lfs >> 8) & 0xFF);
      out = putEnding(base, out, groups.of[0], lfs & 0xFF);
    }
    in -= 32;
  }
  unread = in;
  written = out;
}

__attribute__((target("avx2,popcnt"))) void forwardAvx2(char* base, std::size_t size,
                                                        std::size_t& unread, std::size_t end,
                                                        std::size_t& written) {
  std::size_t from = unread, to = written;
  while (from < end && from + 32 <= size) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + from));
    // The last step of a piece reads on past its end; only its own bytes count.
    const std::size_t take = end - from < 32 ? end - from : 32;
    const unsigned lfs = take < 32 ? lineFeedsOf(a) & ((1u << take) - 1) : lineFeedsOf(a);
    if (from - to < kForwardGap) break;
    // No test for a step without LFs: the pieces are short, and a branch on
    // it costs more than the shuffles.
    const Groups groups(a);
    std::size_t at = putStarting(base, to, groups.of[0], lfs & 0xFF);
    at = putStarting(base, at, groups.of[1], (lfs >> 8) & 0xFF);
    at = putStarting(base, at, groups.of[2], (lfs >> 16) & 0xFF);
    putStarting(base, at, groups.of[3], lfs >> 24);
    from += take;
    to += take + added(lfs);
  }
  unread = from;
  written = to;
}
#endif

#if QUILLMERE_HAVE_AVX512_PATH
#define QUILLMERE_AVX512 \
  __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi2,bmi2,popcnt")))

QUILLMERE_AVX512 std::size_t countAvx512(const char* p, std::size_t n, std::size_t& lf, bool& cr) {
  const __m512i vlf = _mm512_set1_epi8('\n');
  const __m512i vcr = _mm512_set1_epi8('\r');
  std::uint64_t crs = 0;
  std::size_t i = 0, count = 0;
  for (; i + 64 <= n; i += 64) {
    const __m512i a = _mm512_loadu_si512(p + i);
    count += static_cast<std::size_t>(__builtin_popcountll(_mm512_cmpeq_epi8_mask(a, vlf)));
    crs |= _mm512_cmpeq_epi8_mask(a, vcr);
  }
  lf += count;
  cr = cr || crs != 0;
  return i;
}

// Where the 32 bytes with LFs at lfs go when a CR is put before each LF: bit
// t is set where output byte t is one of the 32, clear where it is a CR.
// Each input byte is two slots, a CR's (there only before an LF) and its own;
// the slots that are there, packed, tell CR from byte.
QUILLMERE_AVX512 inline std::uint64_t bytePlaces(std::uint32_t lfs) {
  constexpr std::uint64_t kOwn = 0xAAAAAAAAAAAAAAAAull;
  const std::uint64_t slots = kOwn | _pdep_u64(lfs, 0x5555555555555555ull);
  return _pext_u64(kOwn, slots);
}

// The 32 bytes of a, each LF after a CR, from the bottom of the vector up;
// the lanes past them are CRs.
QUILLMERE_AVX512 inline __m512i widenedBytes(__m256i a, std::uint64_t places) {
  return _mm512_mask_expand_epi8(_mm512_set1_epi8('\r'), places, _mm512_castsi256_si512(a));
}

QUILLMERE_AVX512 inline std::uint32_t lineFeeds32(__m256i a) {
  return _mm256_cmpeq_epi8_mask(a, _mm256_set1_epi8('\n'));
}

// Each step reads 32 bytes and stores 64 whose top 32 + (number of LFs)
// are its own: the rest falls into the gap, which must be 32 wide.
QUILLMERE_AVX512 void backwardAvx512(char* base, std::size_t& unread, std::size_t& written) {
  std::size_t in = unread, out = written;
  while (in >= 32 && out - in >= 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + in - 32));
    const std::uint32_t lfs = lineFeeds32(a);
    const std::size_t length = 32 + static_cast<std::size_t>(__builtin_popcount(lfs));
    const std::uint64_t places = bytePlaces(lfs) << (64 - length);
    _mm512_storeu_si512(base + out - 64, widenedBytes(a, places));
    out -= length;
    in -= 32;
  }
  unread = in;
  written = out;
}

// Each step reads 32 bytes and stores their 32 + (number of LFs) widened
// bytes from to on: 64 bytes while the gap is that wide (the rest falls
// into bytes already read), else just its own, so that it needs a gap of
// only its own LFs and the steps go on until the gap is nearly used up.
// Nothing past the piece is touched.
QUILLMERE_AVX512 void forwardAvx512(char* base, std::size_t size, std::size_t& unread,
                                    std::size_t end, std::size_t& written) {
  std::size_t from = unread, to = written;
  // 64 bytes a step while the piece has them, as two halves: the low one
  // stored whole (its tail is overwritten by the high one), the high one
  // just its own bytes.
  const __m512i lf = _mm512_set1_epi8('\n');
  while (end - from >= 64 && from + 64 <= size) {
    const __m512i a = _mm512_loadu_si512(base + from);
    const std::uint64_t lfs = _mm512_cmpeq_epi8_mask(a, lf);
    const auto low = static_cast<std::uint32_t>(lfs), high = static_cast<std::uint32_t>(lfs >> 32);
    const auto lowAdded = static_cast<std::size_t>(__builtin_popcount(low));
    const auto added = lowAdded + static_cast<std::size_t>(__builtin_popcount(high));
    if (from - to < added) break;
    _mm512_storeu_si512(base + to,
                        widenedBytes(_mm512_maskz_extracti64x4_epi64(0xF, a, 0), bytePlaces(low)));
    const std::size_t upper = to + 32 + lowAdded;
    _mm512_mask_storeu_epi8(
        base + upper, _bzhi_u64(~0ull, static_cast<unsigned>(32 + added - lowAdded)),
        widenedBytes(_mm512_maskz_extracti64x4_epi64(0xF, a, 1), bytePlaces(high)));
    from += 64;
    to += 64 + added;
  }
  while (from < end && from + 32 <= size) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base + from));
    const std::size_t take = end - from < 32 ? end - from : 32;
    const std::uint32_t lfs = take < 32 ? lineFeeds32(a) & ((1u << take) - 1) : lineFeeds32(a);
    const auto added = static_cast<std::size_t>(__builtin_popcount(lfs));
    if (from - to < added) break;
    const std::size_t length = take + added;
    const __m512i widened = widenedBytes(a, bytePlaces(lfs));
    // A whole store is cheaper, where the gap takes all 64 bytes.
    if (take == 32 && from - to >= 32) {
      _mm512_storeu_si512(base + to, widened);
    } else {
      _mm512_mask_storeu_epi8(base + to, _bzhi_u64(~0ull, static_cast<unsigned>(length)), widened);
    }
    from += take;
    to += length;
  }
  unread = from;
  written = to;
}
#undef QUILLMERE_AVX512
#endif

}  // namespace

std::size_t countLineFeeds(const char* p, std::size_t n) {
  std::size_t lf = 0, i = 0;
  bool cr = false;
#if QUILLMERE_HAVE_AVX512_PATH
  if (useAvx512()) i = countAvx512(p, n, lf, cr);
#endif
#if QUILLMERE_HAVE_AVX2_PATH
  if (useAvx2()) i += countAvx2(p + i, n - i, lf, cr);
#endif
#if QUILLMERE_HAVE_SSE2_PATH
  i += countSse2(p + i, n - i, lf, cr);
#endif
  for (; i < n; ++i) {
    lf += p[i] == '\n' ? 1 : 0;
    cr = cr || p[i] == '\r';
  }
  return cr ? kHasCr : lf;
}

void widenLineFeedsBackward(char* base, std::size_t& in, std::size_t& out) {
#if QUILLMERE_HAVE_AVX512_PATH
  if (useAvx512()) backwardAvx512(base, in, out);
#endif
#if QUILLMERE_HAVE_AVX2_PATH
  if (useAvx2()) backwardAvx2(base, in, out);
#else
  (void)base, (void)in, (void)out;
#endif
}

void widenLineFeedsForward(char* base, std::size_t size, std::size_t& from, std::size_t end,
                           std::size_t& to) {
#if QUILLMERE_HAVE_AVX512_PATH
  if (useAvx512()) forwardAvx512(base, size, from, end, to);
#endif
#if QUILLMERE_HAVE_AVX2_PATH
  if (useAvx2()) forwardAvx2(base, size, from, end, to);
#else
  (void)size;
#endif
#if QUILLMERE_HAVE_SSE2_PATH
  forwardSse2(base, from, end, to);
#endif
  // Byte by byte, as long as an LF's two bytes fit before the next unread one.
  for (; from < end && from - to >= 2; ++from) {
    const char c = base[from];
    if (c == '\n') base[to++] = '\r';
    base[to++] = c;
  }
}

}  // namespace quillmere
