#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/archive/ByteStreams.h"

struct libdeflate_compressor;

namespace quillmere {

// One gzip member of a compressed archive: its bytes as they are in the file,
// kept so that a member whose records stay as they were is copied without
// being compressed again, and what it holds.
struct GzipMember {
  std::uint64_t offset = 0;  // of its first byte in the file
  std::string raw;
  std::string data;
};

// Reads a file of gzip members one member at a time, so memory holds one
// member, never the file. Throws ArchiveError for a corrupt or truncated
// member, or bytes after the last one that are not a member.
class GzipMemberReader {
 public:
  explicit GzipMemberReader(ByteSource& source);
  ~GzipMemberReader();
  GzipMemberReader(const GzipMemberReader&) = delete;
  GzipMemberReader& operator=(const GzipMemberReader&) = delete;

  // The next member into member, reusing its room; false at the end.
  bool next(GzipMember& member);

 private:
  bool fill();
  bool inflateWhole(GzipMember& member);

  struct Stream;
  ByteSource& m_source;
  std::unique_ptr<Stream> m_stream;
  std::string m_input;
  std::size_t m_inputAt = 0;   // what of input_ is not yet in a member
  std::uint64_t m_offset = 0;  // file offset of input_[inputAt_]
  bool m_ended = false;
};

// Compresses whole records into gzip members. Each record is in memory
// already, so a compressor that takes its input whole (libdeflate) does it
// in less than half the time of zlib's streams.
class GzipCompressor {
 public:
  explicit GzipCompressor(int level);  // 1 (fastest) to 12
  ~GzipCompressor();
  GzipCompressor(const GzipCompressor&) = delete;
  GzipCompressor& operator=(const GzipCompressor&) = delete;

  // bytes as one gzip member at the end of out.
  void append(std::string_view bytes, std::string& out);

 private:
  ::libdeflate_compressor* m_compressor;
};

// The same with a compressor of its own, for a record now and then.
void appendGzipMember(std::string_view bytes, int level, std::string& out);

}  // namespace quillmere
