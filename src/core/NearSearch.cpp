#include "core/NearSearch.h"

namespace quillmere {

NearSearch::Further NearSearch::FindFurther(const FoldedNeedle& needle, const char* text,
                                            std::size_t end, std::size_t base, std::size_t from) {
  // The next block is read from where the last one ended, so its reads do
  // not wait for the search that came before.
  base = from - base < 2 * kSpan ? base + kSpan : from;
  std::uint64_t places = needle.Candidates(text, base, end);
  std::size_t at = FindInBlock(needle, text, end, base, places, from);
  if (at == kNotFound) {
    at = needle.Find(text, base + kSpan, end);
    if (at != kNotFound) {
      base = at;
      places = needle.Candidates(text, at, end);
    }
  }
  return {at, base, places};
}

}  // namespace quillmere
