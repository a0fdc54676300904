#pragma once

#include <string_view>

namespace quillmere {

// True when text holds a CR, or a '<' followed by an x in either case: what
// a lone CR and an xmp block begin with. Most pages hold neither, and for
// them this one scan stands in for two, the one for lone CRs and the search
// for the first xmp block.
bool holdsCarriageReturnOrXmp(std::string_view text);

}  // namespace quillmere
