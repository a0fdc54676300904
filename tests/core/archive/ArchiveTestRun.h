#pragma once

#include <string>

#include "core/archive/ArchiveCleaner.h"
#include "core/archive/ByteStreams.h"

namespace quillmere::test {

class StringSink : public ByteSink {
 public:
  void write(std::string_view chunk) override { bytes += chunk; }
  std::string bytes;
};

// A source that hands out a few bytes at a time, so that every boundary of
// the reader's buffers is crossed somewhere.
class TrickleSource : public ByteSource {
 public:
  TrickleSource(std::string_view bytes, std::size_t step) : m_bytes(bytes), m_step(step) {}
  std::size_t read(char* data, std::size_t size) override {
    return m_inner.read(data, std::min(size, m_step));
  }

 private:
  std::string_view m_bytes;
  std::size_t m_step;
  MemorySource m_inner{m_bytes};
};

struct Cleaned {
  ArchiveResult result;
  std::string bytes;
};

inline Cleaned cleanBytes(const std::string& archive, bool compressed,
                          const ArchiveOptions& options = {}, std::size_t step = 1 << 20) {
  TrickleSource in(archive, step);
  StringSink out;
  Cleaned cleaned;
  cleaned.result = cleanArchive(in, compressed, &out, options);
  cleaned.bytes = out.bytes;
  return cleaned;
}

}  // namespace quillmere::test
