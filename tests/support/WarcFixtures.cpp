/*
 * Builds WARC records, HTTP messages and encoded bodies as plain byte strings, to be nested from
 * the inside out. A body may first go through chunked() or gzip(), then httpResponse() puts a
 * status line and headers before it, and warcRecord() wraps the result. No encoding header is
 * added along the way, so the caller passes those that match the body.
 */
#include "support/WarcFixtures.h"

#include <zlib.h>

#include <stdexcept>

namespace quillmere::test {

std::string warcRecord(const Fields& fields, const std::string& block) {
  std::string record = "WARC/1.0\r\n";
  bool length = false;
  for (const auto& [name, value] : fields) {
    record += name + ": " + value + "\r\n";
    length = length || name == "Content-Length";
  }
  // Counts the block alone, without the two line ends after it. A length given in fields stays as
  // it is, even if it differs from the block's.
  if (!length) record += "Content-Length: " + std::to_string(block.size()) + "\r\n";
  return record + "\r\n" + block + "\r\n\r\n";
}

std::string httpResponse(const Fields& headers, const std::string& body) {
  std::string message = "HTTP/1.1 200 OK\r\n";
  for (const auto& [name, value] : headers) message += name + ": " + value + "\r\n";
  return message + "\r\n" + body;
}

std::string chunked(const std::string& body, std::size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // size must be above 0, because at advances by it. The last chunk may be shorter, and an empty
  // body yields only the closing zero chunk.
  for (std::size_t at = 0; at < body.size(); at += size) {
    const std::string chunk = body.substr(at, size);
    std::string length;
    // Hex digits come out lowest first, so each goes in front: 26 gives "a", then "1a".
    for (std::size_t n = chunk.size(); n > 0; n /= 16) length.insert(length.begin(), kHex[n % 16]);
    out += length + "\r\n" + chunk + "\r\n";
  }
  return out + "0\r\n\r\n";
}

std::string gzip(const std::string& bytes, const std::string& name) {
  z_stream z{};
  // 31 is the largest window, 15 bits, plus 16, which asks zlib for a gzip wrapper.
  if (deflateInit2(&z, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  std::string fileName = name;
  gz_header header{};
  if (!name.empty()) {
    // zlib keeps these pointers and writes the header during deflate, so fileName and header must
    // outlive that call.
    header.name = reinterpret_cast<Bytef*>(fileName.data());
    deflateSetHeader(&z, &header);
  }
  // A single Z_FINISH call has to fit the whole member, hence the spare room; total_out trims it
  // afterwards.
  std::string out(deflateBound(&z, bytes.size()) + 64 + name.size(), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string htmlResponseRecord(const std::string& id, const std::string& uri, const Fields& headers,
                               const std::string& body) {
  return warcRecord({{"WARC-Type", "response"},
                     {"WARC-Target-URI", uri},
                     {"WARC-Date", "2024-05-01T10:00:00Z"},
                     {"WARC-Record-ID", id},
                     {"Content-Type", "application/http; msgtype=response"}},
                    httpResponse(headers, body));
}

}  // namespace quillmere::test
