/*
 * Computes both digests by one of two routes that give the same bytes: nettle, which reads the
 * payload twice, or the processor's SHA instructions, which read it once. On the second route a
 * Lane buffers the bytes that do not fill a block and adds the padding, while compress works on
 * whole blocks straight from the input. Blocks may go past a Lane's buffer only while that buffer
 * is empty, and its length must then be advanced by hand.
 */
#include "core/archive/Sha1Pair.h"

#include <nettle/sha1.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && !defined(QUILLMERE_PORTABLE)
#include <cpuid.h>
#include <immintrin.h>
#define QUILLMERE_SHA_LANES 1
#endif

namespace quillmere {

namespace {

// Hashes a followed by b as one message; an empty a gives the digest of b alone.
std::string nettleSha1(std::string_view a, std::string_view b) {
  sha1_ctx context;
  sha1_init(&context);
  sha1_update(&context, a.size(), reinterpret_cast<const std::uint8_t*>(a.data()));
  sha1_update(&context, b.size(), reinterpret_cast<const std::uint8_t*>(b.data()));
  std::string digest(SHA1_DIGEST_SIZE, '\0');
  sha1_digest(&context, SHA1_DIGEST_SIZE, reinterpret_cast<std::uint8_t*>(digest.data()));
  return digest;
}

#ifdef QUILLMERE_SHA_LANES

constexpr std::size_t kBlock = 64;

// All three features are needed: compress shuffles bytes with SSSE3 and extracts a word with
// SSE4.1 besides the SHA rounds. A CPUID leaf the processor lacks counts as no support.
bool hasShaInstructions() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(1, &a, &b, &c, &d) == 0) return false;
  const bool ssse3 = (c & bit_SSSE3) != 0, sse41 = (c & bit_SSE4_1) != 0;
  if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) return false;
  return ssse3 && sse41 && (b & bit_SHA) != 0;
}

// Lanes digests, one block each from data[lane] on, for blocks blocks. The
// lanes' instructions interleave: each waits only on its own lane.
template <int Lanes>
__attribute__((target("sha,ssse3,sse4.1"))) void compress(std::uint32_t (*state)[5],
                                                          const std::uint8_t* const* data,
                                                          std::size_t blocks) {
  // Reverses all 16 bytes: SHA-1 words are big-endian, and the SHA instructions want the earliest
  // word in the highest position.
  const __m128i order = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
  __m128i abcd[Lanes], e[Lanes];
  for (int l = 0; l < Lanes; ++l) {
    // 0x1B reverses the four words, which puts state[0] highest; the same shuffle undoes it when
    // the state is stored.
    abcd[l] = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state[l])), 0x1B);
    e[l] = _mm_set_epi32(static_cast<int>(state[l][4]), 0, 0, 0);
  }
  for (std::size_t n = 0; n < blocks; ++n) {
    __m128i savedAbcd[Lanes], savedE[Lanes], w[Lanes][4], previous[Lanes], next[Lanes];
    for (int l = 0; l < Lanes; ++l) {
      // The state before the block is added back after its 80 rounds.
      savedAbcd[l] = abcd[l];
      savedE[l] = e[l];
      const std::uint8_t* block = data[l] + n * kBlock;
      for (int i = 0; i < 4; ++i) {
        w[l][i] = _mm_shuffle_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i)), order);
      }
    }
    // Twenty steps of four rounds; the message schedule runs four words ahead.
#define QUILLMERE_SHA1_STEP(g)                                                                     \
  for (int l = 0; l < Lanes; ++l) {                                                                \
    if ((g) >= 4) {                                                                                \
      w[l][(g) % 4] =                                                                              \
          _mm_sha1msg2_epu32(_mm_xor_si128(_mm_sha1msg1_epu32(w[l][(g) % 4], w[l][((g) + 1) % 4]), \
                                           w[l][((g) + 2) % 4]),                                   \
                             w[l][((g) + 3) % 4]);                                                 \
    }                                                                                              \
    next[l] =                                                                                      \
        (g) == 0 ? _mm_add_epi32(e[l], w[l][0]) : _mm_sha1nexte_epu32(previous[l], w[l][(g) % 4]); \
    previous[l] = abcd[l];                                                                         \
    abcd[l] = _mm_sha1rnds4_epu32(abcd[l], next[l], (g) / 5);                                      \
  }
    // Steps 0 to 3 use the block's words as loaded; from step 4 on, each overwrites the oldest
    // four words, w[g % 4], with the next four. g / 5 selects the round function and constant:
    // step 7 covers rounds 28 to 31 and gets 1.
    QUILLMERE_SHA1_STEP(0)
    QUILLMERE_SHA1_STEP(1)
    QUILLMERE_SHA1_STEP(2)
    QUILLMERE_SHA1_STEP(3)
    QUILLMERE_SHA1_STEP(4)
    QUILLMERE_SHA1_STEP(5)
    QUILLMERE_SHA1_STEP(6)
    QUILLMERE_SHA1_STEP(7)
    QUILLMERE_SHA1_STEP(8)
    QUILLMERE_SHA1_STEP(9)
    QUILLMERE_SHA1_STEP(10)
    QUILLMERE_SHA1_STEP(11)
    QUILLMERE_SHA1_STEP(12)
    QUILLMERE_SHA1_STEP(13)
    QUILLMERE_SHA1_STEP(14)
    QUILLMERE_SHA1_STEP(15)
    QUILLMERE_SHA1_STEP(16)
    QUILLMERE_SHA1_STEP(17)
    QUILLMERE_SHA1_STEP(18)
    QUILLMERE_SHA1_STEP(19)
#undef QUILLMERE_SHA1_STEP
    for (int l = 0; l < Lanes; ++l) {
      // The last e is the a of four rounds earlier, rotated; sha1nexte derives it from previous
      // and adds the saved e at once.
      e[l] = _mm_sha1nexte_epu32(previous[l], savedE[l]);
      abcd[l] = _mm_add_epi32(abcd[l], savedAbcd[l]);
    }
  }
  for (int l = 0; l < Lanes; ++l) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state[l]), _mm_shuffle_epi32(abcd[l], 0x1B));
    state[l][4] = static_cast<std::uint32_t>(_mm_extract_epi32(e[l], 3));
  }
}

// One digest fed in pieces: whole blocks go to the caller, the rest is held.
struct Lane {
  std::uint32_t state[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  // Two blocks long because the padding in finish can spill into a second one. Between calls of
  // topUp less than one block is held.
  std::uint8_t held[2 * kBlock];
  std::size_t heldSize = 0;
  // Counts message bytes, including those compressed without passing through held; finish writes
  // it into the padding.
  std::uint64_t length = 0;

  void one(const std::uint8_t* block, std::size_t blocks) {
    std::uint32_t(*states)[5] = &state;
    compress<1>(states, &block, blocks);
  }
  // Takes bytes until a block is held whole, and compresses it; returns what it took.
  std::size_t topUp(const std::uint8_t* bytes, std::size_t size) {
    // Stops at the block's end, so it may take less than size and callers loop. Empty input may
    // come with a null pointer, which memcpy must not be given.
    const std::size_t taken = std::min(size, kBlock - heldSize);
    if (taken > 0) std::memcpy(held + heldSize, bytes, taken);
    heldSize += taken;
    length += taken;
    if (heldSize == kBlock) {
      one(held, 1);
      heldSize = 0;
    }
    return taken;
  }
  std::string finish() {
    const std::uint64_t bits = length * 8;
    held[heldSize++] = 0x80;
    // With 55 bytes held, the 0x80 makes 56 and the length fills the block to 64; with 56 held, 57
    // + 8 no longer fits and a second block is used.
    const std::size_t padded = heldSize + 8 <= kBlock ? kBlock : 2 * kBlock;
    std::memset(held + heldSize, 0, padded - heldSize);
    // The bit count goes big-endian into the last eight bytes, its lowest byte last.
    for (int i = 0; i < 8; ++i) held[padded - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    one(held, padded / kBlock);
    std::string digest(20, '\0');
    for (int i = 0; i < 20; ++i) {
      digest[i] = static_cast<char>(state[i / 4] >> (24 - 8 * (i % 4)));
    }
    return digest;
  }
};

// For a prefix of 100 bytes and a payload of 1000, whole compresses 64 bytes, holds 36 and takes
// 28 from the payload. Both lanes then run 15 blocks (960 bytes) together, whole from offset 28
// and alone from 0, which leaves 12 and 40 bytes for the loops at the end.
Sha1Pair sideBySide(std::string_view prefix, std::string_view payload) {
  const auto* head = reinterpret_cast<const std::uint8_t*>(prefix.data());
  const auto* body = reinterpret_cast<const std::uint8_t*>(payload.data());
  Lane whole, alone;
  // The prefix's whole blocks, then its rest topped up from the payload:
  // from there on both lanes read the payload, each at its own offset.
  const std::size_t prefixBlocks = prefix.size() / kBlock;
  whole.one(head, prefixBlocks);
  whole.length = prefixBlocks * kBlock;
  std::size_t wholeAt = 0;
  if (prefix.size() % kBlock != 0) {
    whole.topUp(head + prefixBlocks * kBlock, prefix.size() % kBlock);
    wholeAt = whole.topUp(body, payload.size());
  }
  // The whole lane has no more payload left than the other, so its count holds for both. A payload
  // too short to fill the held block is used up by now: together is 0, and no block overtakes the
  // held bytes.
  const std::size_t together = (payload.size() - wholeAt) / kBlock;
  std::uint32_t states[2][5];
  std::memcpy(states[0], whole.state, sizeof whole.state);
  std::memcpy(states[1], alone.state, sizeof alone.state);
  const std::uint8_t* from[2] = {body + wholeAt, body};
  compress<2>(states, from, together);
  std::memcpy(whole.state, states[0], sizeof whole.state);
  std::memcpy(alone.state, states[1], sizeof alone.state);
  const std::size_t step = together * kBlock;
  whole.length += step;
  alone.length += step;
  for (std::size_t at = wholeAt + step; at < payload.size();)
    at += whole.topUp(body + at, payload.size() - at);
  // Up to 126 bytes can be left here, the 63 at most that topped up the other lane included, so
  // this may take more than one turn.
  for (std::size_t at = step; at < payload.size();)
    at += alone.topUp(body + at, payload.size() - at);
  return {whole.finish(), alone.finish()};
}

#endif

}  // namespace

Sha1Pair sha1Pair(std::string_view prefix, std::string_view payload) {
#ifdef QUILLMERE_SHA_LANES
  // The processor is asked once, on the first call; initialization of a local static is
  // thread-safe.
  static const bool lanes = hasShaInstructions();
  if (lanes) return sideBySide(prefix, payload);
#endif
  return {nettleSha1(prefix, payload), nettleSha1({}, payload)};
}

}  // namespace quillmere
