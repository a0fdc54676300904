#pragma once

#include <string>

#include "core/archive/ArchiveCleaner.h"
#include "core/archive/ByteStreams.h"

namespace quillmere::test {

class StringSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { bytes_ += bytes; }
  std::string bytes_;
};

// A source that hands out a few bytes at a time, so that every boundary of
// the reader's buffers is crossed somewhere.
class TrickleSource : public ByteSource {
 public:
  TrickleSource(std::string_view bytes, std::size_t step) : bytes_(bytes), step_(step) {}
  std::size_t read(char* data, std::size_t size) override {
    return inner_.read(data, std::min(size, step_));
  }

 private:
  std::string_view bytes_;
  std::size_t step_;
  MemorySource inner_{bytes_};
};

struct Cleaned {
  ArchiveResult result;
  std::string bytes;
};

inline Cleaned CleanBytes(const std::string& archive, bool compressed,
                          const ArchiveOptions& options = {}, std::size_t step = 1 << 20) {
  TrickleSource in(archive, step);
  StringSink out;
  Cleaned cleaned;
  cleaned.result = CleanArchive(in, compressed, &out, options);
  cleaned.bytes = out.bytes_;
  return cleaned;
}

}  // namespace quillmere::test
