#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// "<urn:uuid:...>" made from seed, a name-based UUID (version 5 layout), so
// that cleaning the same archive twice, or in shards, writes the same bytes.
std::string recordIdFrom(std::string_view seed);

}  // namespace quillmere
