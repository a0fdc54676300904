#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/text/VectorPaths.h"

namespace quillmere {

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Lower-cases A to Z only: the folding the cleaner's marker search uses. Bytes
// of national code pages are compared exactly.
constexpr char foldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// A marker prepared for fast searching: the marker itself (lower case) and
// three probe bytes that are tested first, sixteen positions at a time.
class FoldedNeedle {
 public:
  // A probe byte of the marker and where it lies in it, with the byte and
  // the bits that fold it (0x20 for a letter) sixteen times over.
  struct Probe {
    std::size_t offset = 0;
    alignas(16) char value[16] = {};
    alignas(16) char fold[16] = {};
  };

  explicit FoldedNeedle(std::string_view lowerMarker);

  std::string_view text() const { return m_text; }
  std::size_t size() const { return m_text.size(); }

  // True when the bytes at hay equal the marker with A to Z folded.
  bool matchesAt(const char* hay) const { return matchesFrom(hay, 0); }
  // The same with room bytes readable at hay: with sixteen, the marker is
  // compared at once.
  bool matchesWithin(const char* hay, std::size_t room) const {
    return room >= 16 ? matchesSixteenAt(hay) && (size() <= 16 || matchesFrom(hay, 16))
                      : matchesAt(hay);
  }
  // MatchesAt for a marker of sixteen bytes at most, with sixteen bytes
  // readable at hay; of a longer one, its first sixteen bytes. Inline, as
  // the searches call it for every candidate.
  bool matchesSixteenAt(const char* hay) const {
#if QUILLMERE_HAVE_SSE2_PATH
    const __m128i folded =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(hay)),
                     _mm_load_si128(reinterpret_cast<const __m128i*>(m_letterBits)));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(
               folded, _mm_load_si128(reinterpret_cast<const __m128i*>(m_bytes)))) == 0xFFFF;
#else
    return matchesFrom(hay, 0, size() < 16 ? size() : 16);
#endif
  }
#if QUILLMERE_HAVE_SSE2_PATH
  // For a marker of sixteen bytes at most, true when its first head bytes
  // (fewer than all) end at headEnd and the rest begins at tail, with sixteen
  // bytes readable before headEnd and at tail.
  bool matchesAcross(const char* headEnd, const char* tail, std::size_t head) const {
    return matches16(headEnd - 16, m_headBits + head, m_headBytes + head) &&
           matches16(tail, m_letterBits + head, m_bytes + head);
  }
#endif

  // First position in hay[from, end) where the marker starts and fits wholly
  // before end; kNotFound when there is none.
  std::size_t find(const char* hay, std::size_t from, std::size_t end) const;

#if QUILLMERE_HAVE_SSE2_PATH
  // Bit k for each of hay[0, 16) that is the marker's first byte, folded.
  unsigned firstBytes16(const char* hay) const {
    const __m128i folded =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(hay)),
                     _mm_load_si128(reinterpret_cast<const __m128i*>(m_probes[0].fold)));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
        folded, _mm_load_si128(reinterpret_cast<const __m128i*>(m_probes[0].value)))));
  }
#endif

  // The first byte, and the first letter after it (letters are rarer than
  // '<' and '/' in markup).
  const Probe& firstByte() const {
    return m_probes[0];
  }
  const Probe& firstLetter() const {
    return m_probes[1];
  }
  const Probe& lastByte() const {
    return m_probes[2];
  }

  // False when c cannot end a head of the marker, its first byte up to any
  // but its last, in either letter case.
  bool mayEndHead(char c) const {
    return m_endsHead[static_cast<unsigned char>(c)];
  }

 private:
#if QUILLMERE_HAVE_SSE2_PATH
  // True when the sixteen bytes at hay, OR-ed with fold, equal bytes (the
  // last two at any address).
  static bool matches16(const char* hay, const char* fold, const char* bytes) {
    const __m128i folded = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(hay)),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(fold)));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(
               folded, _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)))) == 0xFFFF;
  }
#endif

  bool matchesFrom(const char* hay, std::size_t i, std::size_t end) const {
    for (; i < end; ++i) {
      if (foldAscii(hay[i]) != m_text[i]) return false;
    }
    return true;
  }
  bool matchesFrom(const char* hay, std::size_t i) const {
    return matchesFrom(hay, i, size());
  }

  std::string_view m_text;
  // The marker's first sixteen bytes, then bytes that any byte matches:
  // 0xFF, which any byte OR-ed with 0xFF equals.
  alignas(16) char m_bytes[32];
  alignas(16) char m_letterBits[32];  // 0x20 where they are letters
  // Sixteen bytes that any byte matches, then the marker's first sixteen.
  alignas(16) char m_headBytes[32];
  alignas(16) char m_headBits[32];
  Probe m_probes[3];          // the first byte, the first letter and the last byte
  bool m_endsHead[256] = {};  // MayEndHead of each byte
};

}  // namespace quillmere
