// The payload codings an archive's responses come in, and the digests and
// their written forms.
#include <brotli/encode.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include "core/archive/Base32.h"
#include "core/archive/Chunked.h"
#include "core/archive/ContentDecoding.h"
#include "core/archive/Digest.h"
#include "support/WarcFixtures.h"

namespace quillmere::test {
namespace {

// Runs tables of bodies through dechunk and decodeContent, and bytes through digestOf and base32,
// and compares the results with known ones. The local deflate and brotli helpers make compressed
// input with the zlib and Brotli encoders, so the decoders are held against the libraries' own
// streams. Both decoding functions return an empty string on success and a reason on failure. A
// row with an empty why therefore expects decoded bytes, and a row with text there expects that
// text somewhere in the reason.
const std::string kPage = "<p>a page</p><script>x()</script>\r\n" + std::string(3000, 'z');

// windowBits picks the wrapping: 15 gives a zlib header and checksum around the data, -15 the raw
// deflate stream with neither.
std::string deflate(const std::string& bytes, int windowBits) {
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  // deflateBound needs the initialised stream, since the bound depends on its settings. Room for
  // the worst case lets one Z_FINISH call end the stream.
  std::string out(deflateBound(&z, bytes.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  // The helper of the same name hides zlib's function here, but the z_stream argument brings the
  // global one back through argument-dependent lookup.
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string brotli(const std::string& bytes) {
  std::size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
  std::string out(size, '\0');
  // size goes in as the room in out and comes back as the encoded length, which the resize below
  // needs.
  BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT,
                        bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                        reinterpret_cast<std::uint8_t*>(out.data()));
  out.resize(size);
  return out;
}

TEST(ChunkedTest, BodiesAsServersSendThemAreJoinedAndBrokenOnesRefused) {
  const struct {
    const char* name;
    std::string body;
    std::string data;  // empty with why
    std::string why;
  } cases[] = {
      {"many chunks", chunked(kPage, 100), kPage, ""},
      {"one chunk", chunked(kPage, 1 << 20), kPage, ""},
      {"extensions and a trailer", "3;name=v\r\nabc\r\n2\r\nde\r\n0\r\nX-Trailer: 1\r\n\r\n",
       "abcde", ""},
      {"upper-case sizes and lone LFs", "A\nabcdefghij\n0\n\n", "abcdefghij", ""},
      {"no empty line after the last chunk", "3\r\nabc\r\n0\r\n", "abc", ""},
      {"no size", "\r\nabc\r\n0\r\n\r\n", "", "does not start with its size"},
      {"a size that is not hex", "3x\r\nabc\r\n0\r\n\r\n", "", "followed by 'x'"},
      {"a chunk cut short", "10\r\nabc", "", "cut short"},
      {"no last chunk", "3\r\nabc\r\n", "", "cut short"},
      {"a chunk longer than its size", "3\r\nabcd\r\n0\r\n\r\n", "",
       "not followed by a line break"},
      {"a size beyond 64 bits", "fffffffffffffffff\r\n", "", "too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string data;
    const std::string why = dechunk(c.body, data);
    if (c.why.empty()) {
      EXPECT_EQ(why, "");
      EXPECT_EQ(data, c.data);
    } else {
      // Reasons are matched by a fragment. What is left in data after a refusal is not checked.
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
}

TEST(ContentDecodingTest, EveryCodingOfHttpIsUndoneInTheOrderListed) {
  const struct {
    const char* name;
    // Listed in the order applied: for "br, gzip" the page went through brotli first and gzip
    // second, so gzip has to come off first.
    std::string codings;
    std::string body;
    std::string why;  // empty: decodes to kPage
  } cases[] = {
      {"gzip", "gzip", gzip(kPage), ""},
      {"x-gzip, as old servers say", "x-gzip", gzip(kPage), ""},
      {"gzip in two members", "gzip", gzip(kPage.substr(0, 100)) + gzip(kPage.substr(100)), ""},
      {"deflate with its zlib wrapper", "deflate", deflate(kPage, 15), ""},
      {"deflate raw, as some servers send it", "deflate", deflate(kPage, -15), ""},
      {"brotli", "br", brotli(kPage), ""},
      {"two codings, the last undone first", "br, gzip", gzip(brotli(kPage)), ""},
      {"identity", "identity", kPage, ""},
      {"in capitals", "GZIP", gzip(kPage), ""},
      {"an unknown coding", "compress", kPage, "unknown coding 'compress'"},
      {"gzip that is not", "gzip", kPage, "does not decode"},
      {"gzip cut short", "gzip", gzip(kPage).substr(0, 40), "ends early"},
      {"brotli that is not", "br", kPage, "does not decode"},
      {"brotli cut short", "br", brotli(kPage).substr(0, 20), "ends early"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // decodeContent works in place, so it gets a copy of the const row. The limit of 1048576 bytes
    // is far above the 3035 bytes of kPage and plays no part here.
    std::string body = c.body;
    const std::string why = decodeContent(c.codings, body, 1 << 20);
    if (c.why.empty()) {
      EXPECT_EQ(why, "");
      EXPECT_EQ(body, kPage);
    } else {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
}

TEST(ContentDecodingTest, ABodyThatDecodesPastTheLimitIsRefused) {
  for (const char* coding : {"gzip", "br"}) {
    SCOPED_TRACE(coding);
    // The limit holds for the decoded size: 1048576 bytes against 4096.
    const std::string big(1 << 20, 'a');
    std::string body = std::string(coding) == "br" ? brotli(big) : gzip(big);
    const std::string why = decodeContent(coding, body, 4096);
    EXPECT_NE(why.find("larger than 4096 bytes"), std::string::npos) << why;
  }
}

TEST(DigestTest, DigestsAreWrittenInTheOriginalsFormWithSha1InBase32ByDefault) {
  const struct {
    const char* name;
    // The label and the form matter here, not the value. A SHA-1 of 20 bytes takes 32 base 32
    // characters or 40 hex ones; a SHA-256 of 32 bytes takes 56 with padding or 64.
    std::string original;  // the field's value in the record read
    std::string digest;    // of "abc", in that form
  } cases[] = {
      {"sha1 in base 32", "sha1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
       "sha1:VGMT4NSHA2AWVOR6EVYXQUGCNSONBWE5"},
      {"sha1 in hex", "sha1:0123456789abcdef0123456789abcdef01234567",
       "sha1:a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"sha256 in hex", "sha256:" + std::string(64, '0'),
       "sha256:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"sha256 in base 32", "sha256:" + std::string(56, 'A'),
       "sha256:XJ4BNP4PAHH6UQKBIDPF3LRCEOYAGYNDSYLXVHFUCD7WD4QACWWQ===="},
      {"the label's case kept", "SHA1:X", "SHA1:VGMT4NSHA2AWVOR6EVYXQUGCNSONBWE5"},
      {"none", "", "sha1:VGMT4NSHA2AWVOR6EVYXQUGCNSONBWE5"},
      {"an algorithm not computed",
       "md5:kAFQmDzST7DWlj99KOF/cg==", "sha1:VGMT4NSHA2AWVOR6EVYXQUGCNSONBWE5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(digestOf(DigestForm::of(c.original), "abc"), c.digest);
  }
}

TEST(DigestTest, Base32IsThatOfRfc4648) {
  // Five bits make a character and eight characters a group. "f" is 01100110, split into 01100 (M)
  // and 110 filled up to 11000 (Y), then six = signs complete the group.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "MY======"},
      {"fo", "MZXQ===="},
      {"foo", "MZXW6==="},
      {"foob", "MZXW6YQ="},
      {"fooba", "MZXW6YTB"},
      {"foobar", "MZXW6YTBOI======"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(base32(bytes), text) << bytes;
}

}  // namespace
}  // namespace quillmere::test
