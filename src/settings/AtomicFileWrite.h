#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// Replaces the file's content through a temporary file beside it and a rename,
// so a failed write never leaves a truncated file behind. A file without any
// write permission bit counts as read-only, as the read-only attribute does on
// Windows, even for an administrator. Returns an empty text when done, else the
// reason it failed (the old file is then left as it was).
std::string WriteFileAtomically(const std::string& fileName, std::string_view content);

}  // namespace quillmere
