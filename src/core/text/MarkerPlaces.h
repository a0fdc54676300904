#pragma once

#include <cstdint>

#include "core/text/FoldedSearch.h"
#include "core/text/VectorPaths.h"

namespace quillmere {

// Which bytes of a marker tell where it may start.
enum class PlaceProbes {
  FirstTwo,     // its first byte and its first letter
  AndLastByte,  // and its last byte: fewer places that are no marker, for a little more work
};

// The places of hay[0, 64) where each of two markers may start, bit k for
// hay + k: where the probed bytes are, folded (a set bit still wants
// FoldedNeedle::MatchesSixteenAt). The 80 bytes and the longer marker's
// length from hay on must be readable.
void markerPlaces(const FoldedNeedle& open, const FoldedNeedle& close, const char* hay,
                  VectorPath path, std::uint64_t& opens, std::uint64_t& closes,
                  PlaceProbes probes = PlaceProbes::FirstTwo);

}  // namespace quillmere
