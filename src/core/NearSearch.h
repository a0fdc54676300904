#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "core/FoldedSearch.h"

namespace quillmere {

// Finds one marker again and again a little further on in a text, as the
// block removal does on a page full of blocks, where the next marker is
// mostly a few bytes on. The places that may start it are read 64 at a time
// and kept, so that a search among them costs a few bit operations instead of
// a scan of its own. The next 64 are read from where the last 64 ended, not
// from where the last search stopped, so their reads need not wait for it.
// Past the next block of 64 without the marker, the wide scan goes on.
//
// The text from each search's start on must be as it was when it was read:
// the removal writes only before its read position.
class NearSearch {
 public:
  static constexpr std::size_t kSpan = 64;

  NearSearch(const FoldedNeedle& needle, const char* text, std::size_t from, std::size_t end)
      : needle_{needle},
        text_{text},
        end_{end},
        base_{from},
        places_{needle.Candidates(text, from, end)} {}

  // As needle.Find(text, from, end). Inline, as the removal calls it for
  // every marker; what is not among the 64 places goes further.
  [[gnu::always_inline]] std::size_t Find(std::size_t from) {
    // Unsigned, so that a start before the block goes further too.
    if (from - base_ < kSpan) {
      const std::size_t at = FindInBlock(needle_, text_, end_, base_, places_, from);
      if (at != kNotFound) return at;
      from = base_ + kSpan;
    }
    // The state comes back as a value, so that it stays in registers: the
    // removal's stores to the text could otherwise alias it.
    const Further further = FindFurther(needle_, text_, end_, base_, from);
    base_ = further.base;
    places_ = further.places;
    return further.at;
  }

 private:
  struct Further {
    std::size_t at;
    std::size_t base;
    std::uint64_t places;
  };

  // The first of the places from from on (which lies among the 64 from base)
  // where the marker starts.
  [[gnu::always_inline]] static std::size_t FindInBlock(const FoldedNeedle& needle,
                                                        const char* text, std::size_t end,
                                                        std::size_t base, std::uint64_t places,
                                                        std::size_t from) {
    for (places >>= from - base; places != 0; places &= places - 1) {
      const std::size_t at = from + static_cast<std::size_t>(std::countr_zero(places));
      if (needle.MatchesWithin(text + at, end - at)) return at;
    }
    return kNotFound;
  }

  // The next 64 places when from lies among them, else the 64 from from on;
  // then the wide scan.
  static Further FindFurther(const FoldedNeedle& needle, const char* text, std::size_t end,
                             std::size_t base, std::size_t from);

  const FoldedNeedle& needle_;
  const char* text_;
  std::size_t end_;
  std::size_t base_;
  std::uint64_t places_;  // bit k: the marker may start at base_ + k
};

}  // namespace quillmere
