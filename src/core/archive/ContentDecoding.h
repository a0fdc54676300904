#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmere {

// Undoes the content codings of an HTTP body (Content-Encoding, or the codings
// of Transfer-Encoding before chunked): gzip, x-gzip, deflate (with or
// without its zlib wrapper), br and identity, listed as applied, comma
// separated. Returns an empty string when all went well, else why not: an
// unknown coding, data that does not decode, or a result beyond limit bytes.
std::string decodeContent(std::string_view codings, std::string& body, std::size_t limit);

}  // namespace quillmere
