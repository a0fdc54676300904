#pragma once

#include <cstdint>
#include <string>

namespace quillmere {

// Takes out the <noscript> start and end tags of a page, as the HTML
// tokenizer reads them, and keeps what they held; tags that the tokenizer
// reads as text stay. Returns how many start tags went.
std::int64_t unwrapNoscript(std::string& page);

}  // namespace quillmere
