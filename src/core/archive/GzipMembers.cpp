#include "core/archive/GzipMembers.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <new>

#include "core/archive/ArchiveError.h"

namespace quillmere {

namespace {

constexpr std::size_t kReadSize = 256 * 1024;
// Members that lie whole within this much read-ahead are inflated in one call.
constexpr std::size_t kReadAhead = 1 << 20;
constexpr int kGzipOnly = 15 + 16;

}  // namespace

struct GzipMemberReader::Stream {
  z_stream z{};
  libdeflate_decompressor* whole = libdeflate_alloc_decompressor();
  std::unique_ptr<char[]> out;  // room for a member inflated whole, kept between members
  std::size_t outSize = 0;
  Stream() {
    if (whole == nullptr || inflateInit2(&z, kGzipOnly) != Z_OK) throw std::bad_alloc();
  }
  ~Stream() {
    inflateEnd(&z);
    libdeflate_free_decompressor(whole);
  }
};

// A member that lies whole in the bytes read, inflated in one call by
// libdeflate, at twice the speed of zlib's stream. False, with nothing
// taken, for one that does not (or is corrupt): zlib's stream then reads it
// and tells what is wrong.
bool GzipMemberReader::inflateWhole(GzipMember& member) {
  Stream& s = *m_stream;
  const char* in = m_input.data() + m_inputAt;
  const std::size_t held = m_input.size() - m_inputAt;
  for (std::size_t room = std::max(s.outSize, held * 4); room <= (std::size_t{1} << 30);
       room *= 4) {
    if (room > s.outSize) {
      s.out.reset(new char[room]);
      s.outSize = room;
    }
    std::size_t used = 0, made = 0;
    const libdeflate_result result =
        libdeflate_gzip_decompress_ex(s.whole, in, held, s.out.get(), s.outSize, &used, &made);
    if (result == LIBDEFLATE_INSUFFICIENT_SPACE) continue;
    if (result != LIBDEFLATE_SUCCESS) return false;
    member.raw.assign(in, used);
    member.data.assign(s.out.get(), made);
    m_inputAt += used;
    m_offset += used;
    return true;
  }
  return false;
}

GzipMemberReader::GzipMemberReader(ByteSource& source)
    : m_source(source), m_stream(std::make_unique<Stream>()) {}

GzipMemberReader::~GzipMemberReader() = default;

bool GzipMemberReader::fill() {
  if (m_ended) return false;
  // What was taken goes once it is half of what is held, not at every read.
  if (m_inputAt > 0 && m_inputAt >= m_input.size() / 2) {
    m_input.erase(0, m_inputAt);
    m_inputAt = 0;
  }
  const std::size_t had = m_input.size();
  m_input.resize(had + kReadSize);
  const std::size_t n = m_source.read(m_input.data() + had, kReadSize);
  m_input.resize(had + n);
  if (n == 0) m_ended = true;
  return n > 0;
}

bool GzipMemberReader::next(GzipMember& member) {
  if (m_inputAt == m_input.size() && !fill()) return false;
  member.offset = m_offset;
  member.raw.clear();
  member.data.clear();
  while (m_input.size() - m_inputAt < 2 && fill()) {
  }
  if (m_input.size() - m_inputAt < 2 || static_cast<unsigned char>(m_input[m_inputAt]) != 0x1f ||
      static_cast<unsigned char>(m_input[m_inputAt + 1]) != 0x8b) {
    throw ArchiveError(member.offset, "not a gzip member (a .warc.gz holds only gzip members)");
  }
  if (m_input.size() - m_inputAt < kReadAhead / 4) {
    while (m_input.size() - m_inputAt < kReadAhead && fill()) {
    }
  }
  if (inflateWhole(member)) return true;
  z_stream& z = m_stream->z;
  inflateReset(&z);
  for (;;) {
    if (m_inputAt == m_input.size() && !fill()) {
      throw ArchiveError(member.offset, "the gzip member is cut short (truncated archive)");
    }
    const std::size_t start = m_inputAt;
    z.next_in = reinterpret_cast<Bytef*>(m_input.data() + m_inputAt);
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(m_input.size() - m_inputAt, 1u << 30));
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
      // No progress until more input comes; with input left, none ever.
      if (status == Z_BUF_ERROR)
        status = z.avail_in > 0 && z.avail_out == room ? Z_DATA_ERROR : Z_OK;
    }
    const std::size_t used =
        static_cast<std::size_t>(reinterpret_cast<char*>(z.next_in) - (m_input.data() + start));
    member.raw.append(m_input, start, used);
    m_inputAt += used;
    m_offset += used;
    if (status == Z_STREAM_END) return true;
    if (status != Z_OK) {
      throw ArchiveError(member.offset, std::string("the gzip member is corrupt: ") +
                                            (z.msg != nullptr ? z.msg : "bad data"));
    }
  }
}

GzipCompressor::GzipCompressor(int level) : m_compressor(libdeflate_alloc_compressor(level)) {
  if (m_compressor == nullptr) throw std::bad_alloc();
}

GzipCompressor::~GzipCompressor() {
  libdeflate_free_compressor(m_compressor);
}

void GzipCompressor::append(std::string_view bytes, std::string& out) {
  const std::size_t had = out.size();
  out.resize(had + libdeflate_gzip_compress_bound(m_compressor, bytes.size()));
  const std::size_t made = libdeflate_gzip_compress(m_compressor, bytes.data(), bytes.size(),
                                                    out.data() + had, out.size() - had);
  if (made == 0) throw std::bad_alloc();  // the bound was not enough: cannot happen
  out.resize(had + made);
}

void appendGzipMember(std::string_view bytes, int level, std::string& out) {
  GzipCompressor(level).append(bytes, out);
}

}  // namespace quillmere
