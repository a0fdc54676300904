#include "core/text/NearSearch.h"

#include <algorithm>

namespace quillmere {

namespace {

// The first of the places set in ahead, bit k for from + k, where the marker
// starts.
std::size_t firstAmong(const FoldedNeedle& needle, const char* text, std::uint64_t ahead,
                       std::size_t from) {
  for (; ahead != 0; ahead &= ahead - 1) {
    const std::size_t at = from + static_cast<unsigned>(std::countr_zero(ahead));
    if (needle.matchesSixteenAt(text + at)) return at;
  }
  return kNotFound;
}

}  // namespace

NearSearch::NearSearch(const FoldedNeedle& open, const FoldedNeedle& close, const char* text,
                       std::size_t from, std::size_t end)
    : m_open{open},
      m_close{close},
      m_text{text},
      m_end{end},
      // The places read, their sixteen bytes each and the probes past them;
      // markers longer than sixteen bytes are left to the wide scan.
      m_room{open.size() <= 16 && close.size() <= 16
                 ? kSpan + 16 + std::max(open.size(), close.size())
                 : kNotFound},
      m_base{from - 2 * kSpan},
      m_path{activeVectorPath()} {}

std::size_t NearSearch::findFurther(const FoldedNeedle& needle, const std::uint64_t (&places)[2],
                                    std::size_t from) {
  // Unsigned, so that a start before the places reads afresh too.
  if (from - m_base >= kSpan && !moveOn(from)) return needle.find(m_text, from, m_end);
  std::size_t at = firstAmong(needle, m_text, places[0] >> (from - m_base), from);
  if (at != kNotFound) return at;
  const std::size_t second = m_base + kSpan;
  if (!m_secondRead) return needle.find(m_text, second, m_end);
  at = firstAmong(needle, m_text, places[1], second);
  return at != kNotFound ? at : needle.find(m_text, second + kSpan, m_end);
}

bool NearSearch::moveOn(std::size_t from) {
  if (m_secondRead && from - m_base < 2 * kSpan) {
    m_base += kSpan;
    m_opens[0] = m_opens[1];
    m_closes[0] = m_closes[1];
  } else if (read(from, 0)) {
    m_base = from;
  } else {
    return false;
  }
  m_secondRead = read(m_base + kSpan, 1);
  if (!m_secondRead) m_opens[1] = m_closes[1] = 0;
  return true;
}

inline bool NearSearch::read(std::size_t base, int span) {
  if (m_room > m_end || base > m_end - m_room) return false;
  // A page full of blocks is read a few bytes per block: ask for the bytes
  // ahead early, so that reading the places does not wait for memory.
  __builtin_prefetch(m_text + base + 1024);
  markerPlaces(m_open, m_close, m_text + base, m_path, m_opens[span], m_closes[span]);
  return true;
}

}  // namespace quillmere
