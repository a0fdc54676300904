#pragma once

#include <string>
#include <string_view>

namespace quillmere::cli {

// Appends text to out as a JSON string, quotes included. Bytes that are not
// UTF-8 cannot be in a JSON string: each becomes U+FFFD, and the return value
// tells that it happened, so the caller can give the bytes themselves too.
bool AppendJsonString(std::string& out, std::string_view text);

// The bytes in standard base64 (RFC 4648, with padding).
std::string Base64(std::string_view bytes);

}  // namespace quillmere::cli
