/*
 * Merges the watched markers' head-ending bytes into the one table that joined() tests.
 */
#include "core/text/JoinPlaces.h"

#include "core/text/FoldedSearch.h"

namespace quillmere {

JoinPlaces::JoinPlaces(std::initializer_list<std::string_view> watched) {
  for (const std::string_view marker : watched) {
    const FoldedNeedle needle(marker);
    for (int c = 0; c < 256; ++c) {
      // Only set, never cleared, so that every marker's bytes stay.
      if (needle.mayEndHead(static_cast<char>(c))) m_endsHead[c] = true;
    }
  }
}

}  // namespace quillmere
