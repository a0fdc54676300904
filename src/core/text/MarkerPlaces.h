#pragma once

#include <cstdint>

#include "core/text/FoldedSearch.h"

namespace quillmere {

// The vector instructions that find a marker's places.
enum class PlacesPath {
  Sse2,  // sixteen bytes at a time (without SSE2, one at a time)
  Avx2,  // 32 at a time, on processors that have AVX2
};

// The widest path the processor has.
PlacesPath WidestPlacesPath();

// The places of hay[0, 64) where each of two markers may start, bit k for
// hay + k: where its first byte and its first letter are, both folded (a set
// bit still wants FoldedNeedle::MatchesSixteenAt). The 80 bytes and the longer
// marker's length from hay on must be readable.
void MarkerPlaces(const FoldedNeedle& open, const FoldedNeedle& close, const char* hay,
                  PlacesPath path, std::uint64_t& opens, std::uint64_t& closes);

}  // namespace quillmere
