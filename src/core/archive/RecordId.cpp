/*
 * Hashes a fixed label and the seed, then shapes the digest's first 16 bytes into a UUID, so equal
 * seeds give equal ids.
 */
#include "core/archive/RecordId.h"

#include "core/archive/Base32.h"
#include "core/archive/Digest.h"

namespace quillmere {

std::string recordIdFrom(std::string_view seed) {
  DigestBuilder builder(DigestForm{});
  builder.add("quillmere record\n");
  builder.add(seed);
  std::string raw = builder.finishRaw().substr(0, 16);
  // The high nibble becomes 5: 0xff turns into 0x5f.
  raw[6] = static_cast<char>((raw[6] & 0x0f) | 0x50);
  raw[8] = static_cast<char>((raw[8] & 0x3f) | 0x80);
  const std::string hex = base16(raw);
  return "<urn:uuid:" + hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
         hex.substr(16, 4) + "-" + hex.substr(20) + ">";
}

}  // namespace quillmere
