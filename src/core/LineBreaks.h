#pragma once

#include <string>

namespace quillmere {

// Rewrites every line break of page (CR LF, a lone CR, a lone LF) as CR LF and
// ends a last line that has no break with one. An empty page stays empty.
void NormalizeLineBreaksInPlace(std::string& page);

}  // namespace quillmere
