#pragma once

#include <cstddef>
#include <string_view>

namespace quillmere {

// Where an archive's bytes come from: the archive layer knows no files.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to size bytes into data; 0 at the end. Throws on a read error.
  virtual std::size_t read(char* data, std::size_t size) = 0;
};

// Where a written archive's bytes go. Throws on a write error.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

// A source over bytes in memory, for tests and the fuzz target.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : m_bytes(bytes) {}
  std::size_t read(char* data, std::size_t size) override;

 private:
  std::string_view m_bytes;
  std::size_t m_at = 0;
};

}  // namespace quillmere
