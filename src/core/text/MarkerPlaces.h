#pragma once

#include <cstdint>

#include "core/text/FoldedSearch.h"
#include "core/text/VectorPaths.h"

namespace quillmere {

// The places of hay[0, 64) where each of two markers may start, bit k for
// hay + k: where its first byte and its first letter are, both folded (a set
// bit still wants FoldedNeedle::MatchesSixteenAt). The 80 bytes and the longer
// marker's length from hay on must be readable.
void markerPlaces(const FoldedNeedle& open, const FoldedNeedle& close, const char* hay,
                  VectorPath path, std::uint64_t& opens, std::uint64_t& closes);

}  // namespace quillmere
