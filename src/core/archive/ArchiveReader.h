#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/archive/ByteStreams.h"
#include "core/archive/GzipMembers.h"
#include "core/archive/WarcRecord.h"

namespace quillmere {

// What an archive is read in: in a plain archive one record, in a compressed
// one a gzip member with the records it holds (one, as archives are written).
// raw is the unit's bytes as they are in the file, copied when none of its
// records changes.
struct ArchiveUnit {
  std::uint64_t offset = 0;
  std::string_view raw;
  bool compressed = false;
  std::vector<WarcRecord> records;
};

// Reads an archive one unit at a time: memory holds the largest unit, never
// the archive. Throws ArchiveError where the framing breaks: a truncated
// archive, a block running past the end, a corrupt gzip member, a record
// running past the end of its member, a header without WARC/.
class ArchiveReader {
 public:
  ArchiveReader(ByteSource& source, bool compressed);

  // The next unit into unit, its views valid until the next call; false at the end.
  bool next(ArchiveUnit& unit);

 private:
  bool nextPlain(ArchiveUnit& unit);
  bool nextMember(ArchiveUnit& unit);
  bool fill(std::size_t wanted);

  ByteSource& m_source;
  bool m_compressed;
  std::unique_ptr<GzipMemberReader> m_members;
  GzipMember m_member;
  // Plain: the bytes read, unread from m_at to m_end. Not a string: room
  // for a read is not cleared first, and is moved only once it runs out.
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_capacity = 0;
  std::size_t m_at = 0;
  std::size_t m_end = 0;
  std::uint64_t m_offset = 0;  // of m_buffer[m_at]
  bool m_ended = false;
};

}  // namespace quillmere
