#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// The SHA-1 digests (20 raw bytes each) of prefix + payload and of payload
// alone: a record's block and payload digests. With the processor's SHA
// instructions the two are computed side by side, one pass over the payload
// feeding both, which takes little more time than one digest: each
// instruction waits on the one before it in its own digest, and the other
// digest fills that wait.
struct Sha1Pair {
  std::string whole;
  std::string payload;
};
Sha1Pair sha1Pair(std::string_view prefix, std::string_view payload);

}  // namespace quillmere
