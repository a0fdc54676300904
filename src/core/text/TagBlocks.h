#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/JoinPlaces.h"

namespace quillmere {

// The opening marker "<name" or the closing marker "</name>"; empty for an
// empty name.
std::string makeTag(std::string_view name, bool opening);

// Removes every block from an opening marker to the first closing marker after
// it (ASCII letters compared without case) and returns how many it removed. The
// result is the one of searching again from the start of the text after each
// removal, so markers joined by a removal are found, at linear cost.
std::int64_t removeTagBlocks(std::string_view openMarker, std::string_view closeMarker,
                             std::string& text);

// True when the block [openPos, closePos + closeLen) starts a line and is
// followed by two line-break bytes, which then go with it. Positions are
// 1-based, as in the text's own numbering.
bool isWholeLineBlock(std::size_t openPos, std::size_t closePos, std::size_t closeLen,
                      std::string_view text);

// What goes with a block that fills its lines: the line break after it.
enum class BreakUnit {
  TwoBytes,   // the two bytes after it, each CR or LF (a text whose breaks are all CR LF)
  KeptBreak,  // one break of a text that keeps its own: an LF, or a CR and the byte after
              // it (such a text stores a lone CR as CR CR, see DoubleLoneCarriageReturns)
};

// The workhorse behind RemoveTagBlocks, for callers that clean pieces of one
// buffer in place. The piece is buf[readPos, end); its cleaned bytes are
// written from writePos on (writePos <= readPos), and bytes before writePos
// are not part of the piece. Returns the new write end; adds to count. With
// joins given, appends the places of the result where removed bytes were and
// a watched marker may have formed, in increasing order.
std::size_t removeTagBlocksInPlace(std::string_view openMarker, std::string_view closeMarker,
                                   char* buf, std::size_t writePos, std::size_t readPos,
                                   std::size_t end, std::int64_t& count,
                                   BreakUnit unit = BreakUnit::TwoBytes,
                                   JoinPlaces* joins = nullptr);

}  // namespace quillmere
