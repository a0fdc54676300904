/*
 * Undoes a comma-separated list of codings on a body held in memory. decodeContent walks the list
 * backwards and hands each coding to a zlib or brotli loop, which fills a second buffer that is
 * swapped into the body on success. Both loops get their output room from grow, so the size limit
 * binds each stage separately. Errors travel as text, an empty string meaning success.
 */
#include "core/archive/ContentDecoding.h"

#include <brotli/decode.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/text/Blank.h"

namespace quillmere {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Room for more decoded bytes at the end of out, doubling it, up to limit;
// 0 with why once the limit is reached.
std::size_t grow(std::string& out, std::size_t limit, std::string& why) {
  // With a limit of 100000, and each piece filled, the calls give 65536 bytes, then the remaining
  // 34464, then 0.
  const std::size_t had = out.size();
  if (had >= limit) {
    why = "the decoded body is larger than " + std::to_string(limit) + " bytes";
    return 0;
  }
  const std::size_t room = std::min<std::size_t>(std::max<std::size_t>(had, 65536), limit - had);
  out.resize(had + room);
  return room;
}

// windowBits as zlib takes them: 15 + 32 finds gzip or zlib by the header,
// -15 reads a raw deflate stream. Concatenated gzip members are read on.
std::string inflate(std::string_view in, int windowBits, std::size_t limit, std::string& out) {
  out.clear();
  z_stream z{};
  if (inflateInit2(&z, windowBits) != Z_OK) return "out of memory";
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  std::string why;
  for (;;) {
    const std::size_t had = out.size();
    const std::size_t room = grow(out, limit, why);
    if (room == 0) break;
    z.next_out = reinterpret_cast<Bytef*>(out.data() + had);
    z.avail_out = static_cast<uInt>(room);
    const int status = inflate(&z, Z_NO_FLUSH);
    // avail_out is what zlib left unused, so this cuts out back to the real bytes and the next
    // round appends right after them.
    out.resize(had + room - z.avail_out);
    if (status == Z_STREAM_END) {
      // A raw stream stops here whatever follows it; otherwise leftover input is read as a further
      // member, and decoding fails if it is not one.
      if (z.avail_in == 0 || windowBits < 0) break;
      inflateReset(&z);  // another gzip member follows
      continue;
    }
    // The call that uses up the input still returns Z_OK; only the next one, unable to progress,
    // gives Z_BUF_ERROR, and no input left then means the stream never reached its end.
    if (status == Z_BUF_ERROR && z.avail_in == 0) {
      why = "the compressed body ends early";
      break;
    }
    if (status != Z_OK && status != Z_BUF_ERROR) {
      why = std::string("the body does not decode: ") + (z.msg != nullptr ? z.msg : "bad data");
      break;
    }
  }
  inflateEnd(&z);
  return why;
}

std::string unbrotli(std::string_view in, std::size_t limit, std::string& out) {
  out.clear();
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (state == nullptr) return "out of memory";
  const auto* next = reinterpret_cast<const std::uint8_t*>(in.data());
  std::size_t available = in.size();
  std::string why;
  for (;;) {
    const std::size_t had = out.size();
    std::size_t room = grow(out, limit, why);
    if (room == 0) break;
    auto* to = reinterpret_cast<std::uint8_t*>(out.data() + had);
    const BrotliDecoderResult result =
        BrotliDecoderDecompressStream(state, &available, &next, &room, &to, nullptr);
    // The decoder lowers room to what it left unused, so only the written bytes stay.
    out.resize(out.size() - room);
    if (result == BROTLI_DECODER_RESULT_SUCCESS) {
      if (available != 0) why = "bytes follow the end of the brotli stream";
      break;
    }
    if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT) {
      why = "the compressed body ends early";
      break;
    }
    if (result == BROTLI_DECODER_RESULT_ERROR) {
      why = std::string("the body does not decode: ") +
            BrotliDecoderErrorString(BrotliDecoderGetErrorCode(state));
      break;
    }
  }
  BrotliDecoderDestroyInstance(state);
  return why;
}

}  // namespace

std::string decodeContent(std::string_view codings, std::string& body, std::size_t limit) {
  std::vector<std::string> list;
  // The <= lets an empty list through as one blank item, which is then dropped.
  for (std::size_t start = 0; start <= codings.size();) {
    std::size_t comma = codings.find(',', start);
    if (comma == std::string_view::npos) comma = codings.size();
    const std::string coding = lower(trimBlanks(codings.substr(start, comma - start)));
    if (!coding.empty() && coding != "identity") list.push_back(coding);
    start = comma + 1;
  }
  std::string decoded;
  // The last coding listed was applied last, so it is undone first.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    std::string why;
    if (*it == "gzip" || *it == "x-gzip") {
      why = inflate(body, 15 + 32, limit, decoded);
    } else if (*it == "deflate") {
      why = inflate(body, 15 + 32, limit, decoded);
      // Some servers send deflate without the zlib wrapper, so a failed first try is repeated as a
      // raw stream. The output is cleared on entry, and the second try's error is the one
      // reported.
      if (!why.empty()) why = inflate(body, -15, limit, decoded);
    } else if (*it == "br") {
      why = unbrotli(body, limit, decoded);
    } else {
      return "unknown coding '" + *it + "'";
    }
    if (!why.empty()) return *it + ": " + why;
    // The body changes only after a stage succeeds, so a later failure leaves it with the earlier
    // stages already undone.
    body.swap(decoded);
  }
  return {};
}

}  // namespace quillmere
