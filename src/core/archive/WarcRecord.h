#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/archive/HeaderFields.h"

namespace quillmere {

// Where a record's parts lie: its header (from "WARC/" to the empty line that
// ends it), its block of Content-Length bytes, and the CR LF CR LF after it.
struct RecordFrame {
  std::size_t headerLength = 0;  // with the empty line
  std::uint64_t blockLength = 0;
  std::uint64_t total() const { return headerLength + blockLength + 4; }
};

// The frame of the record at the start of data, which lies at offset in the
// file; nothing while its header is not whole in data. Throws ArchiveError
// for a record that does not start with "WARC/", a header without a valid
// Content-Length, or one that is not ended within a megabyte.
std::optional<RecordFrame> frameRecord(std::string_view data, std::uint64_t offset);

// One record, read: views into the bytes it was read from.
struct WarcRecord {
  std::uint64_t offset = 0;    // of the record, or of its gzip member
  std::string_view version;    // "WARC/1.0"
  std::string_view lineBreak;  // what ends the version line
  HeaderFields fields;
  std::string_view block;
  std::string_view whole;  // the record's bytes with the CR LF CR LF after it

  // data holds the whole frame; throws ArchiveError when the block is not
  // followed by CR LF CR LF.
  static WarcRecord read(std::string_view data, const RecordFrame& frame, std::uint64_t offset);

  std::string_view type() const;
};

}  // namespace quillmere
