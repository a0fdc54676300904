#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// RFC 4648 base 32, upper case, padded with '=' to a multiple of eight: the
// form WARC digests are usually written in.
std::string base32(std::string_view bytes);

// Lower-case hexadecimal, the other form digests are found in.
std::string base16(std::string_view bytes);

}  // namespace quillmere
