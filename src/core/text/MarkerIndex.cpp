#include "core/text/MarkerIndex.h"

#include <cstring>

#include "core/text/FoldedSearch.h"
#include "core/text/VectorPaths.h"

namespace quillmere {

namespace {

constexpr std::string_view kTexts[kMarkerCount] = {
    "<script",  "</script>", "<noscript", "</noscript>", "<xmp",     "</xmp>",   "<style",
    "</style>", "</head>",   "<!--",      "-->",         "<iframe ", "</iframe>"};

// Each marker as sixteen bytes to compare a text with at once: its bytes,
// 0x20 where they are letters (OR-ed into the text, it folds just those),
// and which of the sixteen must agree.
struct Pattern {
  alignas(16) char bytes[16] = {};
  alignas(16) char fold[16] = {};
  unsigned used = 0;
};
struct Patterns {
  Pattern of[kMarkerCount];
  Patterns() {
    for (std::size_t k = 0; k < kMarkerCount; ++k) {
      const std::string_view text = kTexts[k];
      for (std::size_t i = 0; i < text.size(); ++i) {
        of[k].bytes[i] = text[i];
        of[k].fold[i] = text[i] >= 'a' && text[i] <= 'z' ? 0x20 : 0;
      }
      of[k].used = (1u << text.size()) - 1;
    }
  }
};
const Patterns kPatterns;

inline bool matches(const char* text, std::size_t at, std::size_t end, Marker marker) {
  const std::string_view want = kTexts[static_cast<std::size_t>(marker)];
  if (end - at < want.size()) return false;
#if QUILLMERE_HAVE_SSE2_PATH
  if (end - at >= 16) {
    const Pattern& p = kPatterns.of[static_cast<std::size_t>(marker)];
    const __m128i bytes = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)),
                                       _mm_load_si128(reinterpret_cast<const __m128i*>(p.fold)));
    const auto same = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(bytes, _mm_load_si128(reinterpret_cast<const __m128i*>(p.bytes)))));
    return (same & p.used) == p.used;
  }
#endif
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (foldAscii(text[at + i]) != want[i]) return false;
  }
  return true;
}

inline bool tryMarker(const char* text, std::size_t at, std::size_t end, MarkerSet wanted,
                      Marker marker, Marker& found) {
  if ((wanted & bit(marker)) == 0 || !matches(text, at, end, marker)) return false;
  found = marker;
  return true;
}

// Positions that can start a marker: a '<' and the two bytes after it that
// a marker begins with ("<sc", "<st", "<no", "<xm", "<if", "<!-", "</s",
// "</n", "</x", "</h", "</i"), or the "-->" of a comment's end. OR-ing 0x20
// folds letters; it lets a few control bytes through as well, which MarkerAt
// then turns down.
bool mayStart(const char* p, std::size_t i) {
  const char b = p[i + 1], c = p[i + 2];
  const char bf = static_cast<char>(b | 0x20), cf = static_cast<char>(c | 0x20);
  if (p[i] == '-') return b == '-' && c == '>';
  if (p[i] != '<') return false;
  switch (bf) {
    case 's':
      return cf == 'c' || cf == 't';
    case 'n':
      return cf == 'o';
    case 'x':
      return cf == 'm';
    case 'i':
      return cf == 'f';
    case '!':
      return c == '-';
    case '/':
      return cf == 's' || cf == 'n' || cf == 'x' || cf == 'h' || cf == 'i';
    default:
      return false;
  }
}

#if QUILLMERE_HAVE_SSE2_PATH
// Calls visit(i) for each candidate of p[from, n - 2) in steps of 16 bytes;
// returns where it stopped, or kNotFound when visit asked to stop. Without
// a byte shuffle, a '<' is let through by the byte after it alone (folded,
// it is s, n, x, i, ! or /), and mayStart() looks at the third.
template <typename Visit>
std::size_t scanSse2(const char* p, std::size_t from, std::size_t n, Visit&& visit) {
  const __m128i lt = _mm_set1_epi8('<');
  const __m128i dash = _mm_set1_epi8('-');
  const __m128i gt = _mm_set1_epi8('>');
  const __m128i fold = _mm_set1_epi8(0x20);
  std::size_t i = from;
  for (; i + 18 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 2));
    const __m128i bf = _mm_or_si128(b, fold);
    const __m128i second =
        _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bf, _mm_set1_epi8('s')),
                                               _mm_cmpeq_epi8(bf, _mm_set1_epi8('n'))),
                                  _mm_or_si128(_mm_cmpeq_epi8(bf, _mm_set1_epi8('x')),
                                               _mm_cmpeq_epi8(bf, _mm_set1_epi8('i')))),
                     _mm_or_si128(_mm_cmpeq_epi8(bf, _mm_set1_epi8('!')),
                                  _mm_cmpeq_epi8(bf, _mm_set1_epi8('/'))));
    const __m128i opening = _mm_and_si128(_mm_cmpeq_epi8(a, lt), second);
    const __m128i ending = _mm_and_si128(
        _mm_and_si128(_mm_cmpeq_epi8(a, dash), _mm_cmpeq_epi8(b, dash)), _mm_cmpeq_epi8(c, gt));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(opening, ending)));
    while (mask != 0) {
      const std::size_t at = i + static_cast<unsigned>(__builtin_ctz(mask));
      if (mayStart(p, at) && !visit(at)) return kNotFound;
      mask &= mask - 1;
    }
  }
  return i;
}
#endif

#if QUILLMERE_HAVE_AVX2_PATH
// Sorts bytes into the kinds of marker a '<' can start, one bit each: the
// byte after the '<' must be of a kind that the byte after that also has. A
// byte's kinds are those of its high nibble and of its low nibble at once,
// looked up sixteen at a time; the rows of capital letters (high nibbles 4
// and 5) have the kinds of the small ones, so letters of either case match
// without folding them first. For the third byte that lets a few more
// through ("</c"), which MarkerAt then turns down.
//   kind:        s c/t  n o  x m  i f  ! -  / s,n,x,h,i
alignas(32) constexpr std::uint8_t kSecondLow[32] = {0, 16, 0, 1, 0,  0, 0,  0, 4, 8, 0,
                                                     0, 0,  0, 2, 32, 0, 16, 0, 1, 0, 0,
                                                     0, 0,  4, 8, 0,  0, 0,  0, 2, 32};
alignas(32) constexpr std::uint8_t kSecondHigh[32] = {0,  0, 48, 0, 10, 5, 10, 5,  0, 0,  0,
                                                      0,  0, 0,  0, 0,  0, 0,  48, 0, 10, 5,
                                                      10, 5, 0,  0, 0,  0, 0,  0,  0, 0};
alignas(32) constexpr std::uint8_t kThirdLow[32] = {0, 0, 0,  33, 1, 0, 8, 0,  32, 32, 0,
                                                    0, 0, 20, 32, 2, 0, 0, 0,  33, 1,  0,
                                                    8, 0, 32, 32, 0, 0, 0, 20, 32, 2};
alignas(32) constexpr std::uint8_t kThirdHigh[32] = {0,  0,  16, 0, 47, 33, 47, 33, 0, 0,  0,
                                                     0,  0,  0,  0, 0,  0,  0,  16, 0, 47, 33,
                                                     47, 33, 0,  0, 0,  0,  0,  0,  0, 0};

__attribute__((target("avx2"))) inline __m256i kindsOf(__m256i bytes, const std::uint8_t* low,
                                                       const std::uint8_t* high) {
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i lo = _mm256_and_si256(bytes, nibble);
  const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble);
  return _mm256_and_si256(
      _mm256_shuffle_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(low)), lo),
      _mm256_shuffle_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(high)), hi));
}

// Calls visit(i) for each candidate of p[from, n - 2) in steps of 32 bytes;
// returns where it stopped, or kNotFound when visit asked to stop.
template <typename Visit>
__attribute__((target("avx2"))) std::size_t scanAvx2(const char* p, std::size_t from, std::size_t n,
                                                     Visit&& visit) {
  const __m256i lt = _mm256_set1_epi8('<');
  const __m256i dash = _mm256_set1_epi8('-');
  const __m256i gt = _mm256_set1_epi8('>');
  const __m256i zero = _mm256_setzero_si256();
  std::size_t i = from;
  for (; i + 34 <= n; i += 32) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 1));
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 2));
    const __m256i kinds =
        _mm256_and_si256(kindsOf(b, kSecondLow, kSecondHigh), kindsOf(c, kThirdLow, kThirdHigh));
    const __m256i opening =
        _mm256_andnot_si256(_mm256_cmpeq_epi8(kinds, zero), _mm256_cmpeq_epi8(a, lt));
    const __m256i ending =
        _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi8(a, dash), _mm256_cmpeq_epi8(b, dash)),
                         _mm256_cmpeq_epi8(c, gt));
    auto mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_or_si256(opening, ending)));
    while (mask != 0) {
      if (!visit(i + static_cast<unsigned>(__builtin_ctz(mask)))) return kNotFound;
      mask &= mask - 1;
    }
  }
  return i;
}
#endif

#if QUILLMERE_HAVE_AVX512_PATH
#define QUILLMERE_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,bmi2,popcnt")))

// The pairs of letters that a marker has after its '<' (an opening) or
// after its "</" (a closing), each its own kind: a pair of bytes is one of
// them where the first byte's kinds and the second's meet. Looking two bytes
// past "</" spares the visits to the many "</span" and "</h2" of a page.
// The tables are looked up by a byte's low six bits, 64 bytes in one permute
// of one table: every byte takes the kinds of all the bytes that share those
// bits, so no marker is missed, and the few pairs let through besides ("<am",
// a digit after "<s") are turned down by find().
struct LetterPairs {
  alignas(64) std::uint8_t first[64] = {};
  alignas(64) std::uint8_t second[64] = {};
  constexpr explicit LetterPairs(std::string_view pairs) {
    // pairs: "ab cd ...", the kind of each pair is its place in the list.
    for (std::size_t k = 0; 3 * k + 1 < pairs.size(); ++k) {
      const auto bit = static_cast<std::uint8_t>(1u << k);
      mark(first, pairs[3 * k], bit);
      mark(second, pairs[3 * k + 1], bit);
    }
  }
  static constexpr void mark(std::uint8_t* table, char c, std::uint8_t bit) {
    table[static_cast<unsigned char>(c) % 64] |= bit;
    if (c >= 'a' && c <= 'z') table[static_cast<unsigned char>(c - 32) % 64] |= bit;
  }
};
// "sc" and "st" are kinds of their own here, as are the others: a kind is
// one pair, so no two pairs mix into a third.
constexpr LetterPairs kOpenings("sc st no xm if !-");
constexpr LetterPairs kClosings("sc st no xm he if");

// The kinds of each of 64 bytes. Masked with every lane set, it is the plain
// permute; g++ 12's unmasked one reads an undefined vector it warns about.
QUILLMERE_AVX512 inline __m512i pairKinds(__m512i bytes, __m512i table) {
  return _mm512_maskz_permutexvar_epi8(~__mmask64{0}, bytes, table);
}

// The bytes it looks at, [crFrom, returned), are looked at for a CR as well.
template <typename Visit>
QUILLMERE_AVX512 std::size_t scanAvx512(const char* p, std::size_t from, std::size_t n,
                                        Visit&& visit, std::size_t& crFrom, bool& cr) {
  std::size_t i = from;
  const auto misaligned = reinterpret_cast<std::uintptr_t>(p + i) % 64;
  if (misaligned != 0) {
    for (const std::size_t aligned = i + 64 - misaligned; i < aligned && i + 2 < n; ++i) {
      if (mayStart(p, i) && !visit(i)) return kNotFound;
    }
  }
  crFrom = i;
  if (i + 128 > n) return i;
  const __m512i ret = _mm512_set1_epi8('\r');
  std::uint64_t crs = 0;
  const __m512i lt = _mm512_set1_epi8('<');
  const __m512i dash = _mm512_set1_epi8('-');
  const __m512i gt = _mm512_set1_epi8('>');
  const __m512i slash = _mm512_set1_epi8('/');
  const __m512i openFirst = _mm512_load_si512(kOpenings.first);
  const __m512i openSecond = _mm512_load_si512(kOpenings.second);
  const __m512i closeFirst = _mm512_load_si512(kClosings.first);
  const __m512i closeSecond = _mm512_load_si512(kClosings.second);
  // The candidates of a stretch of steps are noted without a branch and
  // visited after it: a branch on each step's candidates would be guessed
  // wrong at every few, and each wrong guess stalls the scan.
  constexpr std::size_t kSteps = 32;
  struct Noted {
    std::size_t at;
    std::uint64_t mask;
  };
  Noted noted[kSteps];
  __m512i a = _mm512_load_si512(p + i);
  while (i + 128 <= n) {
    std::size_t count = 0;
    for (std::size_t step = 0; step < kSteps && i + 128 <= n; ++step, i += 64) {
      const __m512i next = _mm512_load_si512(p + i + 64);
      // a's lanes one up with next's first lane on top, to shift bytes in
      // from across each lane's edge.
      const __m512i above = _mm512_maskz_alignr_epi64(0xFF, next, a, 2);
      const __m512i b = _mm512_alignr_epi8(above, a, 1);
      const __m512i c = _mm512_alignr_epi8(above, a, 2);
      const __m512i d = _mm512_alignr_epi8(above, a, 3);
      const __mmask64 opens = _mm512_cmpeq_epi8_mask(a, lt);
      const __mmask64 dashes = _mm512_cmpeq_epi8_mask(a, dash);
      const __m512i openPairs = _mm512_and_si512(pairKinds(b, openFirst), pairKinds(c, openSecond));
      const __m512i closePairs =
          _mm512_and_si512(pairKinds(c, closeFirst), pairKinds(d, closeSecond));
      const __mmask64 opening = _mm512_mask_test_epi8_mask(opens, openPairs, openPairs);
      const __mmask64 closing = _mm512_mask_test_epi8_mask(
          _mm512_mask_cmpeq_epi8_mask(opens, b, slash), closePairs, closePairs);
      const __mmask64 ending =
          _mm512_mask_cmpeq_epi8_mask(_mm512_mask_cmpeq_epi8_mask(dashes, b, dash), c, gt);
      crs |= _mm512_cmpeq_epi8_mask(a, ret);
      const std::uint64_t mask = opening | closing | ending;
      noted[count] = {i, mask};
      count += mask != 0 ? 1 : 0;
      a = next;
    }
    for (std::size_t k = 0; k < count; ++k) {
      for (std::uint64_t mask = noted[k].mask; mask != 0; mask &= mask - 1) {
        if (!visit(noted[k].at + static_cast<unsigned>(__builtin_ctzll(mask)))) return kNotFound;
      }
    }
  }
  cr = crs != 0;
  return i;
}
#undef QUILLMERE_AVX512
#endif

}  // namespace

std::string_view markerText(Marker marker) {
  return kTexts[static_cast<std::size_t>(marker)];
}

namespace {

inline bool find(const char* text, std::size_t at, std::size_t end, MarkerSet wanted,
                 Marker& found) {
  if (at + 3 > end) return false;  // every marker has three bytes at least
  if (text[at] == '-') return tryMarker(text, at, end, wanted, Marker::CommentClose, found);
  if (text[at] != '<') return false;
  switch (foldAscii(text[at + 1])) {
    case 's':
      return tryMarker(text, at, end, wanted, Marker::ScriptOpen, found) ||
             tryMarker(text, at, end, wanted, Marker::StyleOpen, found);
    case 'n':
      return tryMarker(text, at, end, wanted, Marker::NoscriptOpen, found);
    case 'x':
      return tryMarker(text, at, end, wanted, Marker::XmpOpen, found);
    case 'i':
      return tryMarker(text, at, end, wanted, Marker::IFrameOpen, found);
    case '!':
      return tryMarker(text, at, end, wanted, Marker::CommentOpen, found);
    case '/':
      switch (foldAscii(text[at + 2])) {
        case 's':
          return tryMarker(text, at, end, wanted, Marker::ScriptClose, found) ||
                 tryMarker(text, at, end, wanted, Marker::StyleClose, found);
        case 'n':
          return tryMarker(text, at, end, wanted, Marker::NoscriptClose, found);
        case 'x':
          return tryMarker(text, at, end, wanted, Marker::XmpClose, found);
        case 'h':
          return tryMarker(text, at, end, wanted, Marker::HeadClose, found);
        case 'i':
          return tryMarker(text, at, end, wanted, Marker::IFrameClose, found);
        default:
          return false;
      }
    default:
      return false;
  }
}

}  // namespace

bool markerAt(const char* text, std::size_t at, std::size_t end, MarkerSet wanted, Marker& found) {
  return find(text, at, end, wanted, found);
}

bool indexMarkers(const char* text, std::size_t size, MarkerSet wanted, std::size_t density,
                  MarkerIndex& index) {
  for (auto& starts : index.starts) starts.clear();
  index.total = 0;
  index.hasCr.reset();
  if (wanted == 0) return true;
  // The densities are checked as the scan goes, so that a dense page gives
  // up early. Candidates that are no marker count too: a page full of them
  // costs as much to index as one full of markers.
  std::size_t candidates = 0;
  auto visit = [&](std::size_t at) {
    Marker found;
    if (find(text, at, size, wanted, found)) {
      index.starts[static_cast<std::size_t>(found)].push_back(at);
      ++index.total;
    }
    // Multiplied out, as a division for each candidate would cost more than
    // looking at it.
    return ++candidates * 8 <= at + 8 * 4096 && index.total * density <= at + density * 4096;
  };
  std::size_t i = 0;
#if QUILLMERE_HAVE_AVX512_PATH
  if (useAvx512()) {
    // The part of the text the scan looked at for a CR; the bytes around it
    // are few.
    std::size_t crFrom = 0;
    bool cr = false;
    i = scanAvx512(text, 0, size, visit, crFrom, cr);
    if (i == kNotFound) return false;
    index.hasCr = cr || std::memchr(text, '\r', crFrom) != nullptr ||
                  std::memchr(text + i, '\r', size - i) != nullptr;
  }
#endif
#if QUILLMERE_HAVE_AVX2_PATH
  if (useAvx2()) {
    i = scanAvx2(text, i, size, visit);
    if (i == kNotFound) return false;
  }
#endif
#if QUILLMERE_HAVE_SSE2_PATH
  i = scanSse2(text, i, size, visit);
  if (i == kNotFound) return false;
#endif
  for (; i + 2 < size; ++i) {
    if (mayStart(text, i) && !visit(i)) return false;
  }
  return true;
}

}  // namespace quillmere
