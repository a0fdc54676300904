// Archives whose framing is broken are refused with the offset of the record
// (or gzip member) where reading failed, whatever the size of the reads.
#include <gtest/gtest.h>

#include "ArchiveTestRun.h"
#include "core/archive/ArchiveError.h"
#include "support/WarcFixtures.h"

namespace quillmere::test {
namespace {

// Feeds archives with broken framing to the cleaner and checks the ArchiveError it throws: the
// offset, the reason and the message prefix that repeats the offset. In all cases but one an
// intact kFirst comes before the fault, so the expected offset is that of the second record or
// member. Each case runs with reads of three sizes, which must not change the outcome.
const std::string kFirst = warcRecord({{"WARC-Type", "warcinfo"}}, "software: test\r\n");
const std::string kPage = htmlResponseRecord(
    "<urn:uuid:1>", "http://a/", {{"Content-Type", "text/html"}}, "<p>x</p><script>s()</script>");

struct BrokenCase {
  const char* name;
  std::string archive;
  bool compressed;
  // The start of the record or member that fails, not the byte at fault. For a compressed archive
  // it counts compressed bytes.
  std::uint64_t offset;
  std::string reason;
};

std::string corruptInTheMiddle(std::string member) {
  // Changes the bytes from a third of the way to the middle, so the gzip header and the checksum
  // at the end stay intact. Of 90 bytes, those from 30 to 44 change.
  for (std::size_t i = member.size() / 3; i < member.size() / 2; ++i) member[i] ^= 0x5a;
  return member;
}

TEST(BrokenArchiveTest, TheErrorNamesTheRecordOrMemberWhereTheFramingBreaks) {
  const std::uint64_t second = kFirst.size();
  const std::uint64_t secondMember = gzip(kFirst).size();
  // With a Content-Length of 3, the block "short" ends after "sho" and "rt" stands where CR LF CR
  // LF is due. The page cut to 100 bytes is compressed after the cut, so its member is valid and
  // the fault shows only in the record inside.
  const BrokenCase cases[] = {
      {"a record without WARC/", kFirst + "HTTP/1.1 200 OK\r\n\r\n", false, second,
       "does not start with WARC/"},
      {"a record cut in its block", kFirst + kPage.substr(0, kPage.size() - 30), false, second,
       "runs past the end of the archive"},
      {"a Content-Length past the end",
       kFirst + warcRecord({{"WARC-Type", "resource"}, {"Content-Length", "9999"}}, "short"), false,
       second, "Content-Length of 9999 bytes runs past the end"},
      {"a Content-Length too short: no CR LF CR LF after the block",
       kFirst + warcRecord({{"WARC-Type", "resource"}, {"Content-Length", "3"}}, "short"), false,
       second, "not followed by CR LF CR LF"},
      {"no Content-Length", kFirst + "WARC/1.0\r\nWARC-Type: resource\r\n\r\nabc\r\n\r\n", false,
       second, "has no Content-Length"},
      {"a Content-Length that is no number",
       kFirst + warcRecord({{"Content-Length", "12a"}}, "abc"), false, second, "is not a number"},
      {"the archive ends in a header", kFirst + "WARC/1.0\r\nWARC-Type: res", false, second,
       "ends inside a record header"},
      {"a corrupt gzip member", gzip(kFirst) + corruptInTheMiddle(gzip(kPage)), true, secondMember,
       "gzip member is corrupt"},
      {"a gzip member cut short", gzip(kFirst) + gzip(kPage).substr(0, 30), true, secondMember,
       "cut short"},
      {"bytes after the last member", gzip(kFirst) + "garbage", true, secondMember,
       "not a gzip member"},
      {"a plain archive named .warc.gz", kFirst, true, 0, "not a gzip member"},
      {"a record running past its member", gzip(kFirst) + gzip(kPage.substr(0, 100)), true,
       secondMember, "runs past the end of its gzip member"},
      {"a member without WARC/", gzip(kFirst) + gzip("<html>"), true, secondMember,
       "does not start with WARC/"},
  };
  for (const BrokenCase& c : cases) {
    for (const std::size_t step : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
      SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(step));
      try {
        cleanBytes(c.archive, c.compressed, {}, step);
        // Reached only if nothing was thrown; the remaining sizes and cases still run.
        ADD_FAILURE() << "read as an archive";
      } catch (const ArchiveError& e) {
        EXPECT_EQ(e.offset(), c.offset);
        EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("byte " + std::to_string(c.offset) + ": ", 0), 0)
            << e.what();
      }
    }
  }
}

}  // namespace
}  // namespace quillmere::test
