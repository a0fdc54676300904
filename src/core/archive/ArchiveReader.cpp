#include "core/archive/ArchiveReader.h"

#include <algorithm>

#include "core/archive/ArchiveError.h"

namespace quillmere {

namespace {

constexpr std::size_t kReadSize = 1 << 20;

}  // namespace

ArchiveReader::ArchiveReader(ByteSource& source, bool compressed)
    : source_(source), compressed_(compressed) {
  if (compressed_) members_ = std::make_unique<GzipMemberReader>(source_);
}

bool ArchiveReader::next(ArchiveUnit& unit) {
  unit.records.clear();
  unit.compressed = compressed_;
  return compressed_ ? nextMember(unit) : nextPlain(unit);
}

// Makes at least `wanted` unread bytes held, short of the end.
bool ArchiveReader::fill(std::size_t wanted) {
  while (buffer_.size() - at_ < wanted && !ended_) {
    if (at_ > 0) {
      buffer_.erase(0, at_);
      at_ = 0;
    }
    const std::size_t had = buffer_.size();
    const std::size_t more = std::max(kReadSize, wanted - had);
    buffer_.resize(had + more);
    const std::size_t n = source_.read(buffer_.data() + had, more);
    buffer_.resize(had + n);
    if (n == 0) ended_ = true;
  }
  return buffer_.size() - at_ >= wanted;
}

bool ArchiveReader::nextPlain(ArchiveUnit& unit) {
  at_ += unit.raw.size();
  offset_ += unit.raw.size();
  unit.raw = {};
  if (!fill(1)) return false;
  std::optional<RecordFrame> frame;
  for (;;) {
    const std::string_view held(buffer_.data() + at_, buffer_.size() - at_);
    frame = FrameRecord(held, offset_);
    if (frame) break;
    if (!fill(held.size() + 1)) {
      throw ArchiveError(offset_, "the archive ends inside a record header (truncated archive)");
    }
  }
  if (!fill(static_cast<std::size_t>(frame->total()))) {
    throw ArchiveError(offset_, "the record's Content-Length of " +
                                    std::to_string(frame->blockLength) +
                                    " bytes runs past the end of the archive");
  }
  const std::string_view held(buffer_.data() + at_, static_cast<std::size_t>(frame->total()));
  unit.offset = offset_;
  unit.raw = held;
  unit.records.push_back(WarcRecord::Read(held, *frame, offset_));
  return true;
}

bool ArchiveReader::nextMember(ArchiveUnit& unit) {
  unit.raw = {};
  if (!members_->next(member_)) return false;
  unit.offset = member_.offset;
  unit.raw = member_.raw;
  std::string_view data = member_.data;
  while (!data.empty()) {
    const std::optional<RecordFrame> frame = FrameRecord(data, member_.offset);
    if (!frame || frame->total() > data.size()) {
      throw ArchiveError(member_.offset,
                         "a record runs past the end of its gzip member "
                         "(truncated, or a Content-Length too large)");
    }
    unit.records.push_back(WarcRecord::Read(data, *frame, member_.offset));
    data.remove_prefix(static_cast<std::size_t>(frame->total()));
  }
  return true;
}

}  // namespace quillmere
