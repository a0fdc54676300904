#include "core/archive/GzipMembers.h"

#include <zlib.h>

#include <algorithm>
#include <new>

#include "core/archive/ArchiveError.h"

namespace quillmere {

namespace {

constexpr std::size_t kReadSize = 256 * 1024;
constexpr int kGzipOnly = 15 + 16;

}  // namespace

struct GzipMemberReader::Stream {
  z_stream z{};
  Stream() {
    if (inflateInit2(&z, kGzipOnly) != Z_OK) throw std::bad_alloc();
  }
  ~Stream() { inflateEnd(&z); }
};

GzipMemberReader::GzipMemberReader(ByteSource& source)
    : source_(source), stream_(std::make_unique<Stream>()) {}

GzipMemberReader::~GzipMemberReader() = default;

bool GzipMemberReader::fill() {
  if (ended_) return false;
  input_.erase(0, inputAt_);
  inputAt_ = 0;
  const std::size_t had = input_.size();
  input_.resize(had + kReadSize);
  const std::size_t n = source_.read(input_.data() + had, kReadSize);
  input_.resize(had + n);
  if (n == 0) ended_ = true;
  return n > 0;
}

bool GzipMemberReader::next(GzipMember& member) {
  if (inputAt_ == input_.size() && !fill()) return false;
  member.offset = offset_;
  member.raw.clear();
  member.data.clear();
  while (input_.size() - inputAt_ < 2 && fill()) {
  }
  if (input_.size() - inputAt_ < 2 || static_cast<unsigned char>(input_[inputAt_]) != 0x1f ||
      static_cast<unsigned char>(input_[inputAt_ + 1]) != 0x8b) {
    throw ArchiveError(member.offset, "not a gzip member (a .warc.gz holds only gzip members)");
  }
  z_stream& z = stream_->z;
  inflateReset(&z);
  for (;;) {
    if (inputAt_ == input_.size() && !fill()) {
      throw ArchiveError(member.offset, "the gzip member is cut short (truncated archive)");
    }
    const std::size_t start = inputAt_;
    z.next_in = reinterpret_cast<Bytef*>(input_.data() + inputAt_);
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(input_.size() - inputAt_, 1u << 30));
    int status = Z_OK;
    while (status == Z_OK && z.avail_in > 0) {
      if (member.data.capacity() - member.data.size() < 65536) {
        member.data.reserve(std::max<std::size_t>(member.data.size() * 2, 262144));
      }
      const std::size_t had = member.data.size();
      const std::size_t room = member.data.capacity() - had;
      member.data.resize(member.data.capacity());
      z.next_out = reinterpret_cast<Bytef*>(member.data.data() + had);
      z.avail_out = static_cast<uInt>(std::min<std::size_t>(room, 1u << 30));
      status = inflate(&z, Z_NO_FLUSH);
      member.data.resize(had + (std::min<std::size_t>(room, 1u << 30) - z.avail_out));
      if (status == Z_BUF_ERROR) status = Z_OK;  // no progress until more input comes
    }
    const std::size_t used =
        static_cast<std::size_t>(reinterpret_cast<char*>(z.next_in) - (input_.data() + start));
    member.raw.append(input_, start, used);
    inputAt_ += used;
    offset_ += used;
    if (status == Z_STREAM_END) return true;
    if (status != Z_OK) {
      throw ArchiveError(member.offset, std::string("the gzip member is corrupt: ") +
                                            (z.msg != nullptr ? z.msg : "bad data"));
    }
  }
}

void AppendGzipMember(std::string_view bytes, int level, std::string& out) {
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, kGzipOnly, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
  const std::size_t had = out.size();
  out.resize(had + deflateBound(&z, static_cast<uLong>(bytes.size())));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data() + had);
  z.avail_out = static_cast<uInt>(out.size() - had);
  const int status = deflate(&z, Z_FINISH);
  out.resize(had + z.total_out);
  deflateEnd(&z);
  if (status != Z_STREAM_END) throw std::bad_alloc();
}

}  // namespace quillmere
