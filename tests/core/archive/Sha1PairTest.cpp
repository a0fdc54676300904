// The two digests computed side by side are the digests nettle computes one
// by one, wherever the prefix and payload end within the 64-byte blocks.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/archive/Base32.h"
#include "core/archive/Digest.h"
#include "core/archive/Sha1Pair.h"

namespace quillmere::test {
namespace {

std::string sha1Of(std::string_view bytes) {
  DigestBuilder builder{DigestForm{}};
  builder.add(bytes);
  return builder.finishRaw();
}

TEST(Sha1PairTest, GivesTheDigestsOfPrefixAndPayloadAndOfThePayloadAlone) {
  std::string bytes(70000, '\0');
  std::uint32_t state = 7;
  for (char& c : bytes) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  // Lengths around the block size and the padding's edge (55, 56 bytes),
  // and a payload of many blocks; each prefix beside each payload.
  const std::size_t lengths[] = {0, 1, 55, 56, 63, 64, 65, 119, 120, 127, 128, 129, 191, 65537};
  for (const std::size_t prefixLength : lengths) {
    for (const std::size_t payloadLength : lengths) {
      SCOPED_TRACE("prefix " + std::to_string(prefixLength) + ", payload " +
                   std::to_string(payloadLength));
      const std::string_view prefix = std::string_view(bytes).substr(3, prefixLength);
      const std::string_view payload = std::string_view(bytes).substr(1, payloadLength);
      const Sha1Pair pair = sha1Pair(prefix, payload);
      EXPECT_EQ(base16(pair.whole), base16(sha1Of(std::string(prefix) + std::string(payload))));
      EXPECT_EQ(base16(pair.payload), base16(sha1Of(payload)));
    }
  }
}

TEST(Sha1PairTest, RecordDigestsTakeEachFieldsForm) {
  const std::string head = "HTTP/1.1 200 OK\r\n\r\n";
  const std::string payload = "<p>page</p>";
  const DigestForm sha1Hex = DigestForm::of("SHA1:" + std::string(40, 'a'));
  const DigestForm sha256 = DigestForm::of("sha256:x");
  struct Case {
    const char* name;
    DigestForm blockForm, payloadForm;
  };
  const Case cases[] = {
      {"sha1 in base 32, both", DigestForm{}, DigestForm{}},
      {"sha1 in base 16 beside base 32", sha1Hex, DigestForm{}},
      {"sha256 beside sha1", sha256, DigestForm{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordDigests digests = recordDigestsOf(c.blockForm, c.payloadForm, head, payload);
    EXPECT_EQ(digests.block, digestOf(c.blockForm, head + payload));
    EXPECT_EQ(digests.payload, digestOf(c.payloadForm, payload));
  }
}

}  // namespace
}  // namespace quillmere::test
