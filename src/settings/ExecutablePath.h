#pragma once

#include <string>

namespace quillmere {

// The full path of the running executable; "quillmere" when the system does
// not tell.
std::string runningExecutablePath();

}  // namespace quillmere
