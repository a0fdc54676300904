/*
 * Reads and writes whole files in binary mode, so the bytes pass through unchanged.
 */
#include "support/Files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace quillmere::test {

std::string readFile(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) return {};
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has an empty parent, so there is no folder to make.
  if (!parent.empty()) std::filesystem::create_directories(parent);
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace quillmere::test
