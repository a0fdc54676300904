#include "core/archive/Chunked.h"

#include <cstdint>

namespace quillmere {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The end of the line starting at `at` (after its LF), or npos. Servers end
// chunk lines with CR LF; a lone LF is taken as well.
std::size_t lineEnd(std::string_view body, std::size_t at) {
  const std::size_t lf = body.find('\n', at);
  return lf == std::string_view::npos ? lf : lf + 1;
}

}  // namespace

std::string dechunk(std::string_view body, std::string& data) {
  data.clear();
  std::size_t at = 0;
  for (;;) {
    const std::size_t next = lineEnd(body, at);
    if (next == std::string_view::npos) return "a chunk size line is cut short";
    std::uint64_t size = 0;
    std::size_t digits = 0;
    for (std::size_t i = at; i < next; ++i, ++digits) {
      const int v = hexValue(body[i]);
      if (v < 0) break;
      if (size > (UINT64_MAX >> 4)) return "a chunk size is too large";
      size = size * 16 + static_cast<std::uint64_t>(v);
    }
    if (digits == 0) return "a chunk does not start with its size at byte " + std::to_string(at);
    const char after = body[at + digits];
    if (after != '\r' && after != '\n' && after != ';' && after != ' ' && after != '\t') {
      return "a chunk size is followed by '" + std::string(1, after) + "'";
    }
    at = next;
    if (size == 0) break;
    if (size > body.size() - at) return "the last chunk is cut short";
    data.append(body.substr(at, static_cast<std::size_t>(size)));
    at += static_cast<std::size_t>(size);
    if (body.substr(at, 2) == "\r\n") {
      at += 2;
    } else if (body.substr(at, 1) == "\n") {
      at += 1;
    } else {
      return "a chunk is not followed by a line break at byte " + std::to_string(at);
    }
  }
  // The trailer: header lines up to an empty one, or the end of the body.
  while (at < body.size()) {
    const std::size_t next = lineEnd(body, at);
    if (next == std::string_view::npos) break;
    const bool empty = next - at <= 2 && (body[at] == '\n' || body.substr(at, 2) == "\r\n");
    at = next;
    if (empty) break;
  }
  return {};
}

}  // namespace quillmere
