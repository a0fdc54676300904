#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quillmere {

// An archive that cannot be read as one: its framing is broken, so nothing
// of it is written. Names the byte offset of the record (of the gzip member
// in a compressed archive) where reading failed.
class ArchiveError : public std::runtime_error {
 public:
  ArchiveError(std::uint64_t offset, const std::string& reason)
      : std::runtime_error("byte " + std::to_string(offset) + ": " + reason), m_offset(offset) {}

  std::uint64_t offset() const { return m_offset; }

 private:
  std::uint64_t m_offset;
};

}  // namespace quillmere
