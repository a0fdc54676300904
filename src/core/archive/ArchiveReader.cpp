/*
 * Cuts an archive into units in one of two ways. Plain input runs through a buffer that fill tops
 * up until a whole record is held; compressed input comes as unpacked gzip members, each split
 * into its records. The views in a unit point into memory that the next call reuses, and the
 * caller must pass the same unit back each time.
 */
#include "core/archive/ArchiveReader.h"

#include <algorithm>
#include <cstring>

#include "core/archive/ArchiveError.h"

namespace quillmere {

namespace {

constexpr std::size_t kReadSize = 1 << 20;

}  // namespace

ArchiveReader::ArchiveReader(ByteSource& source, bool compressed)
    : m_source(source), m_compressed(compressed) {
  if (m_compressed) m_members = std::make_unique<GzipMemberReader>(m_source);
}

bool ArchiveReader::next(ArchiveUnit& unit) {
  unit.records.clear();
  unit.compressed = m_compressed;
  return m_compressed ? nextMember(unit) : nextPlain(unit);
}

// Makes at least `wanted` unread bytes held, short of the end.
bool ArchiveReader::fill(std::size_t wanted) {
  while (m_end - m_at < wanted && !m_ended) {
    if (m_capacity - m_end < kReadSize) {
      // What is unread goes to the front, into larger room when it needs it.
      const std::size_t held = m_end - m_at;
      // Leaves room for a full read beyond what is wanted: the first call gets 4 MiB, and a record
      // of 10 MiB makes it 11 MiB.
      const std::size_t capacity = std::max({m_capacity, 4 * kReadSize, wanted + kReadSize});
      if (capacity > m_capacity) {
        std::unique_ptr<char[]> larger(new char[capacity]);
        if (held > 0) std::memcpy(larger.get(), m_buffer.get() + m_at, held);
        m_buffer = std::move(larger);
        m_capacity = capacity;
      } else if (held > 0) {
        std::memmove(m_buffer.get(), m_buffer.get() + m_at, held);
      }
      m_at = 0;
      m_end = held;
    }
    const std::size_t n = m_source.read(m_buffer.get() + m_end, m_capacity - m_end);
    m_end += n;
    // A read of zero bytes is taken as the end of the source, and no read follows it.
    if (n == 0) m_ended = true;
  }
  return m_end - m_at >= wanted;
}

bool ArchiveReader::nextPlain(ArchiveUnit& unit) {
  // Steps over the last record only now, as its views were in use until this call. The step is the
  // size of unit.raw, so a fresh unit would give the same record again.
  m_at += unit.raw.size();
  m_offset += unit.raw.size();
  unit.raw = {};
  if (!fill(1)) return false;
  std::optional<RecordFrame> frame;
  for (;;) {
    // Made anew each round and again below, because fill may move the bytes or replace the buffer.
    const std::string_view held(m_buffer.get() + m_at, m_end - m_at);
    frame = frameRecord(held, m_offset);
    if (frame) break;
    if (!fill(held.size() + 1)) {
      throw ArchiveError(m_offset, "the archive ends inside a record header (truncated archive)");
    }
  }
  if (!fill(static_cast<std::size_t>(frame->total()))) {
    throw ArchiveError(m_offset, "the record's Content-Length of " +
                                     std::to_string(frame->blockLength) +
                                     " bytes runs past the end of the archive");
  }
  const std::string_view held(m_buffer.get() + m_at, static_cast<std::size_t>(frame->total()));
  unit.offset = m_offset;
  unit.raw = held;
  unit.records.push_back(WarcRecord::read(held, *frame, m_offset));
  return true;
}

bool ArchiveReader::nextMember(ArchiveUnit& unit) {
  unit.raw = {};
  if (!m_members->next(m_member)) return false;
  unit.offset = m_member.offset;
  unit.raw = m_member.raw;
  std::string_view data = m_member.data;
  while (!data.empty()) {
    const std::optional<RecordFrame> frame = frameRecord(data, m_member.offset);
    // Records may not continue in the next member, so more data can't help here as it does in a
    // plain archive.
    if (!frame || frame->total() > data.size()) {
      throw ArchiveError(m_member.offset,
                         "a record runs past the end of its gzip member "
                         "(truncated, or a Content-Length too large)");
    }
    // Records sharing a member all carry the member's offset.
    unit.records.push_back(WarcRecord::read(data, *frame, m_member.offset));
    data.remove_prefix(static_cast<std::size_t>(frame->total()));
  }
  return true;
}

}  // namespace quillmere
