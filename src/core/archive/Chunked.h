#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// The data of a body sent with Transfer-Encoding: chunked, its chunk sizes,
// extensions and trailer taken away. Returns an empty string when it parsed,
// else why not; a body that ends without its last chunk does not parse.
std::string dechunk(std::string_view body, std::string& data);

}  // namespace quillmere
