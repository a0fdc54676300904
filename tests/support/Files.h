#pragma once

#include <string>

namespace quillmere::test {

// The bytes of a file; empty for a missing file or a folder.
std::string readFile(const std::string& path);
// Writes the bytes, making the folders above the file first.
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace quillmere::test
