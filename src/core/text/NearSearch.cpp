#include "core/text/NearSearch.h"

#include <algorithm>

namespace quillmere {

namespace {

// The first of the places set in ahead, bit k for from + k, where the marker
// starts.
std::size_t FirstAmong(const FoldedNeedle& needle, const char* text, std::uint64_t ahead,
                       std::size_t from) {
  for (; ahead != 0; ahead &= ahead - 1) {
    const std::size_t at = from + static_cast<unsigned>(std::countr_zero(ahead));
    if (needle.MatchesSixteenAt(text + at)) return at;
  }
  return kNotFound;
}

}  // namespace

NearSearch::NearSearch(const FoldedNeedle& open, const FoldedNeedle& close, const char* text,
                       std::size_t from, std::size_t end)
    : open_{open},
      close_{close},
      text_{text},
      end_{end},
      // The places read, their sixteen bytes each and the probes past them;
      // markers longer than sixteen bytes are left to the wide scan.
      room_{open.size() <= 16 && close.size() <= 16
                ? kSpan + 16 + std::max(open.size(), close.size())
                : kNotFound},
      base_{from - 2 * kSpan},
      path_{ActiveVectorPath()} {}

std::size_t NearSearch::FindFurther(const FoldedNeedle& needle, const std::uint64_t& places,
                                    std::size_t from) {
  // Unsigned, so that a start before the places reads afresh too.
  if (from - base_ >= kSpan && !Read(from - base_ < 2 * kSpan ? base_ + kSpan : from)) {
    return needle.Find(text_, from, end_);
  }
  std::size_t at = FirstAmong(needle, text_, places >> (from - base_), from);
  if (at != kNotFound) return at;
  from = base_ + kSpan;
  if (!Read(from)) return needle.Find(text_, from, end_);
  at = FirstAmong(needle, text_, places, from);
  return at != kNotFound ? at : needle.Find(text_, from + kSpan, end_);
}

inline bool NearSearch::Read(std::size_t base) {
  if (room_ > end_ || base > end_ - room_) return false;
  base_ = base;
  MarkerPlaces(open_, close_, text_ + base, path_, opens_, closes_);
  return true;
}

}  // namespace quillmere
