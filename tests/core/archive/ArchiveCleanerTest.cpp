// Cleaning the pages of an archive: which records change and how, and that
// every other one is written exactly as it was.
#include <gtest/gtest.h>

#include "ArchiveTestRun.h"
#include "core/archive/ArchiveReader.h"
#include "core/archive/Digest.h"
#include "core/archive/HttpMessage.h"
#include "support/WarcFixtures.h"

namespace quillmere::test {
namespace {

// Builds small WARC archives in memory, runs them through cleanBytes and reads the output back,
// checking both the counts in the result and the bytes written. The parameterized tests share the
// nine records of mixedCrawl and run once on plain records and once with a gzip member for each
// record. The later tests build their own archives for pages that cannot be decoded, seal counts,
// members that hold several records or are too large to read ahead, and the date of the new
// warcinfo. The cleaner puts a warcinfo of its own first, so an input record moves up by at least
// one place in the output.
const std::string kDirty = "<html><!-- c --><script>s()</script><p>text</p>\r\n</html>\r\n";
// The comment and the script go with their contents while both CR LF pairs stay, so 58 bytes
// become 28.
const std::string kClean = "<html><p>text</p>\r\n</html>\r\n";  // kDirty cleaned as a page

// A record copied out of the reader. The whole member is the record as it stands in the archive,
// header included, for comparisons byte for byte; block is what follows the WARC header.
struct ReadRecord {
  std::string type;
  Fields fields;
  std::string block;
  std::string whole;
  // Names are compared case and all, the first of several equal names wins, and a missing field
  // gives an empty string, just as an empty one does.
  std::string field(const std::string& name) const {
    for (const auto& [n, v] : fields) {
      if (n == name) return v;
    }
    return {};
  }
};

std::vector<ReadRecord> readAll(const std::string& archive, bool compressed) {
  MemorySource in(archive);
  ArchiveReader reader(in, compressed);
  ArchiveUnit unit;
  std::vector<ReadRecord> records;
  while (reader.next(unit)) {
    // The unit is filled again by each next() and can hold several records, so each record is
    // copied into strings that outlive it and added to one flat list.
    for (const ::quillmere::WarcRecord& r : unit.records) {
      ReadRecord copy{std::string(r.type()), {}, std::string(r.block), std::string(r.whole)};
      for (const auto& f : r.fields.fields()) copy.fields.emplace_back(f.name, f.value);
      records.push_back(std::move(copy));
    }
  }
  return records;
}

// A block that does not parse as an HTTP message, such as that of a resource record, is itself the
// payload; otherwise the payload is the body of the message.
std::string payloadOf(const ReadRecord& record) {
  const std::optional<HttpMessage> message = HttpMessage::parse(record.block);
  return message ? std::string(message->body) : record.block;
}

// A crawl of every kind of record, each in the archive as `parts`.
struct Crawl {
  std::vector<std::string> records;
  std::string plain() const {
    std::string all;
    for (const std::string& r : records) all += r;
    return all;
  }
  // Members with a name in their header: a member compressed again lacks it.
  std::string compressed() const {
    std::string all;
    for (const std::string& r : records) all += gzip(r, "as-written");
    return all;
  }
};

Crawl mixedCrawl() {
  Crawl crawl;
  // The tests address these records by position, 0 to 8, so adding or moving one means changing
  // the indexes and counts in the tests. Records 2 and 5 are the pages to clean. Record 3 is an
  // image and record 4 is metadata labelled text/html; both hold what looks like an HTML comment
  // and must keep it. Record 6 is a page with nothing to remove. Of the revisits, 7 refers to the
  // page in record 2 and 8 to a record that is not in this crawl.
  crawl.records = {
      warcRecord({{"WARC-Type", "warcinfo"},
                  {"WARC-Date", "2024-05-01T09:00:00Z"},
                  {"WARC-Record-ID", "<urn:uuid:info>"}},
                 "software: a crawler\r\n"),
      warcRecord({{"WARC-Type", "request"},
                  {"WARC-Record-ID", "<urn:uuid:req>"},
                  {"Content-Type", "application/http; msgtype=request"}},
                 "GET / HTTP/1.1\r\nHost: a\r\n\r\n"),
      warcRecord({{"WARC-Type", "response"},
                  {"WARC-Target-URI", "http://a/"},
                  {"WARC-Date", "2024-05-01T10:00:00Z"},
                  {"WARC-Record-ID", "<urn:uuid:page>"},
                  {"Content-Type", "application/http;msgtype=response"},
                  {"WARC-Payload-Digest", "sha1:WGETDIGESTOVERTHECHUNKEDBODYXXX"},
                  {"WARC-Block-Digest", "sha256:" + std::string(64, '0')}},
                 httpResponse({{"Content-Type", "text/html; charset=utf-8"},
                               {"Transfer-Encoding", "chunked"},
                               {"Content-Encoding", "gzip"},
                               {"Server", "nginx"}},
                              chunked(gzip(kDirty), 7))),
      warcRecord({{"WARC-Type", "response"},
                  {"WARC-Record-ID", "<urn:uuid:image>"},
                  {"Content-Type", "application/http; msgtype=response"}},
                 httpResponse({{"Content-Type", "image/png"}}, "<!-- not a page -->")),
      warcRecord({{"WARC-Type", "metadata"}, {"Content-Type", "text/html"}}, "<!-- metadata -->"),
      warcRecord({{"WARC-Type", "resource"},
                  {"WARC-Record-ID", "<urn:uuid:res>"},
                  {"Content-Type", "application/xhtml+xml"}},
                 kDirty),
      htmlResponseRecord("<urn:uuid:quiet>", "http://a/q", {{"Content-Type", "text/html"}},
                         "<p>nothing to remove</p>"),
      warcRecord({{"WARC-Type", "revisit"},
                  {"WARC-Record-ID", "<urn:uuid:rev>"},
                  {"WARC-Refers-To", "<urn:uuid:page>"},
                  {"WARC-Payload-Digest", "sha1:WGETDIGESTOVERTHECHUNKEDBODYXXX"},
                  {"Content-Type", "application/http; msgtype=response"}},
                 "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n"),
      warcRecord({{"WARC-Type", "revisit"},
                  {"WARC-Record-ID", "<urn:uuid:other-rev>"},
                  {"WARC-Refers-To", "<urn:uuid:elsewhere>"},
                  {"WARC-Payload-Digest", "sha1:SOMEOTHERPAYLOAD"}},
                 ""),
  };
  return crawl;
}

// The parameter says whether the archive is compressed, which decides both how the input is built
// and how the output is read.
class ArchiveCleanerTest : public ::testing::TestWithParam<bool> {};

TEST_P(ArchiveCleanerTest, HtmlPagesAreCleanedAndEveryOtherRecordIsKeptAsItWas) {
  const bool compressed = GetParam();
  const Crawl crawl = mixedCrawl();
  const std::string input = compressed ? crawl.compressed() : crawl.plain();
  const Cleaned cleaned = cleanBytes(input, compressed);
  // The warcinfo that the cleaner adds is not counted as read, which is why nine records are read
  // here and ten come out below.
  EXPECT_EQ(cleaned.result.records.read, 9u);
  EXPECT_EQ(cleaned.result.records.cleaned, 2u);  // the response and the resource
  EXPECT_EQ(cleaned.result.records.updated, 1u);  // the revisit of the response
  // Each of the two pages is kDirty, with one script, one comment and no iframe.
  EXPECT_EQ(cleaned.result.removed, (BlockCounts{2, 0, 2}));
  EXPECT_TRUE(cleaned.result.notes.empty());

  const std::vector<ReadRecord> out = readAll(cleaned.bytes, compressed);
  ASSERT_EQ(out.size(), 10u);
  // This is the added warcinfo, with the options of the run in its block; the crawl's own warcinfo
  // follows at out[1].
  EXPECT_EQ(out[0].type, "warcinfo");
  EXPECT_NE(out[0].block.find("software: Quillmere/"), std::string::npos);
  EXPECT_NE(out[0].block.find("--remove scripts,iframes,comments"), std::string::npos);
  EXPECT_EQ(out[0].field("WARC-Date"), "2024-05-01T09:00:00Z") << "the first record's date";
  // Untouched records, and their members, come through byte for byte and in order.
  std::size_t at = 0;
  // Records 2, 5 and 7 are left out because they change. The search for each record starts where
  // the last one ended, so finding them all also proves their order. After a miss the position
  // stays put, so that the records after it are still looked for.
  for (const std::size_t i : {0u, 1u, 3u, 4u, 6u, 8u}) {
    const std::string as = compressed ? gzip(crawl.records[i], "as-written") : crawl.records[i];
    const std::size_t found = cleaned.bytes.find(as, at);
    EXPECT_NE(found, std::string::npos) << "record " << i;
    at = found == std::string::npos ? at : found + as.size();
    EXPECT_EQ(out[i + 1].whole, crawl.records[i]) << "record " << i;
  }

  const ReadRecord& page = out[3];
  EXPECT_EQ(payloadOf(page), kClean);
  // The body is written without either coding, so those two header fields move to X-Original-
  // names and Content-Length gives the 28 bytes of kClean. Under the old names a client would try
  // to unchunk and unzip plain text.
  EXPECT_EQ(page.block,
            "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nServer: nginx\r\n"
            "X-Original-Transfer-Encoding: chunked\r\nX-Original-Content-Encoding: gzip\r\n"
            "Content-Length: " +
                std::to_string(kClean.size()) + "\r\n\r\n" + kClean);
  const std::vector<std::string> names = [&] {
    std::vector<std::string> n;
    for (const auto& f : page.fields) n.push_back(f.first);
    return n;
  }();
  // The fields listed in mixedCrawl keep their order even where their values change, and the
  // reference to the old record is added at the end.
  EXPECT_EQ(names,
            (std::vector<std::string>{"WARC-Type", "WARC-Target-URI", "WARC-Date", "WARC-Record-ID",
                                      "Content-Type", "WARC-Payload-Digest", "WARC-Block-Digest",
                                      "Content-Length", "WARC-Refers-To"}));
  // The cleaned page is a new record with an id of its own, and the old id lives on in
  // WARC-Refers-To.
  EXPECT_NE(page.field("WARC-Record-ID"), "<urn:uuid:page>");
  EXPECT_EQ(page.field("WARC-Refers-To"), "<urn:uuid:page>");
  EXPECT_EQ(page.field("Content-Length"), std::to_string(page.block.size()));
  // The block digest covers the HTTP header and the body together, and its form is taken from the
  // old value, here sha256. The payload digest below covers the cleaned body alone, without chunks
  // or gzip, and is expected in the default form.
  EXPECT_EQ(page.field("WARC-Block-Digest"),
            digestOf(DigestForm::of("sha256:" + std::string(64, '0')), page.block));
  EXPECT_EQ(page.field("WARC-Payload-Digest"), digestOf(DigestForm{}, kClean));

  const ReadRecord& resource = out[6];
  EXPECT_EQ(resource.block, kClean);
  // A resource has no HTTP header, so its block is its payload and both digests cover the same
  // bytes.
  EXPECT_EQ(resource.field("WARC-Payload-Digest"), resource.field("WARC-Block-Digest"));
  EXPECT_EQ(resource.field("WARC-Refers-To"), "<urn:uuid:res>");

  const ReadRecord& revisit = out[8];
  // The revisit keeps its own id but takes over the new id and payload digest of the page. With
  // the old values it would point to a record that the cleaned one has replaced.
  EXPECT_EQ(revisit.field("WARC-Record-ID"), "<urn:uuid:rev>");
  EXPECT_EQ(revisit.field("WARC-Payload-Digest"), page.field("WARC-Payload-Digest"));
  EXPECT_EQ(revisit.field("WARC-Refers-To"), page.field("WARC-Record-ID"));
  // The block of the revisit must not change. The expected text starts after the first blank line
  // of the stored record, which ends the WARC header, and is cut to the length of the block so
  // that the CR LF CR LF closing the record stays out.
  EXPECT_EQ(revisit.block,
            crawl.records[7].substr(crawl.records[7].find("\r\n\r\n") + 4, revisit.block.size()));
}

TEST_P(ArchiveCleanerTest, ConversionRecordsFollowTheirOriginalsWhichStayAsTheyWere) {
  const bool compressed = GetParam();
  const Crawl crawl = mixedCrawl();
  ArchiveOptions options;
  options.writing = RecordWriting::Conversion;
  const Cleaned cleaned =
      cleanBytes(compressed ? crawl.compressed() : crawl.plain(), compressed, options);
  EXPECT_EQ(cleaned.result.records.cleaned, 2u);
  EXPECT_EQ(cleaned.result.records.updated, 0u) << "the revisit's original is still there";
  const std::vector<ReadRecord> out = readAll(cleaned.bytes, compressed);
  // Nine records from the crawl, the added warcinfo and one conversion for each of the two pages.
  ASSERT_EQ(out.size(), 12u);
  std::vector<std::string> types;
  for (const ReadRecord& r : out) types.push_back(r.type);
  EXPECT_EQ(types, (std::vector<std::string>{"warcinfo", "warcinfo", "request", "response",
                                             "conversion", "response", "metadata", "resource",
                                             "conversion", "response", "revisit", "revisit"}));
  for (std::size_t i = 0; i < crawl.records.size(); ++i) {
    // Where input record i lands: one place on for the added warcinfo, one more after the
    // conversion of record 2 and one more after that of record 5. Record 2 is at 3, record 5 at 7
    // and record 7 at 10, which leaves 4 and 8 for the conversions.
    const std::size_t at = i + 1 + (i >= 3 ? 1 : 0) + (i >= 6 ? 1 : 0);
    EXPECT_EQ(out[at].whole, crawl.records[i]) << "record " << i;
  }
  EXPECT_EQ(out[4].field("WARC-Refers-To"), "<urn:uuid:page>");
  EXPECT_EQ(payloadOf(out[4]), kClean);
  EXPECT_EQ(out[8].field("WARC-Refers-To"), "<urn:uuid:res>");
  EXPECT_NE(out[0].block.find("--archive-records conversion"), std::string::npos);
}

TEST_P(ArchiveCleanerTest, ReadsOfAnySizeWriteTheSameArchiveAndACleanedOneCleansNoMore) {
  const bool compressed = GetParam();
  const Crawl crawl = mixedCrawl();
  const std::string input = compressed ? crawl.compressed() : crawl.plain();
  const std::string whole = cleanBytes(input, compressed).bytes;
  // Equal bytes also mean that the new record ids and the date of the warcinfo repeat from run to
  // run; a random id or the current time would fail here.
  EXPECT_EQ(cleanBytes(input, compressed, {}, 1).bytes, whole);
  EXPECT_EQ(cleanBytes(input, compressed, {}, 13).bytes, whole);
  // The second pass reads ten records because the warcinfo added by the first pass is now part of
  // the input.
  const Cleaned again = cleanBytes(whole, compressed);
  EXPECT_EQ(again.result.records.cleaned, 0u);
  EXPECT_EQ(again.result.records.read, 10u);
}

// GoogleTest accepts only letters, digits and underscores in these names, hence warc_gz without a
// dot.
INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, ArchiveCleanerTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "warc_gz" : "warc"; });

TEST(ArchiveRecordsKeptTest, APageThatCannotBeDecodedIsKeptWithANoteAndTheRestIsCleaned) {
  // Each case gives the HTTP header and body of a page that fails to decode in its own way, and a
  // piece of the note that must report it.
  const struct {
    const char* name;
    Fields headers;
    std::string body;
    std::string note;
  } cases[] = {
      {"an unknown coding",
       {{"Content-Type", "text/html"}, {"Content-Encoding", "compress"}},
       kDirty,
       "unknown coding 'compress'"},
      {"a chunked body that does not parse",
       {{"Content-Type", "text/html"}, {"Transfer-Encoding", "chunked"}},
       "zz\r\n" + kDirty,
       "chunked body"},
      {"a gzip body that does not decode",
       {{"Content-Type", "text/html"}, {"Content-Encoding", "gzip"}},
       kDirty,
       "does not decode"},
      {"a body past the decoding limit",
       {{"Content-Type", "text/html"}, {"Content-Encoding", "gzip"}},
       gzip(kDirty + std::string(100000, ' ')),
       "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string first = warcRecord({{"WARC-Type", "warcinfo"}}, "x");
    const std::string broken = htmlResponseRecord("<urn:uuid:b>", "http://a/b", c.headers, c.body);
    const std::string good =
        htmlResponseRecord("<urn:uuid:g>", "http://a/g", {{"Content-Type", "text/html"}}, kDirty);
    ArchiveOptions options;
    // The last body unpacks to 100,058 bytes, the 58 of kDirty and 100,000 spaces, which is past
    // this limit although it is small when compressed. The good page stays far below it.
    options.decodedLimit = 65536;
    const Cleaned cleaned = cleanBytes(first + broken + good, false, options);
    EXPECT_EQ(cleaned.result.records.cleaned, 1u);
    ASSERT_EQ(cleaned.result.notes.size(), 1u);
    const std::string& note = cleaned.result.notes[0];
    // Searching with rfind from position 0 can match only at the start, so this checks a prefix.
    // The offset is that of the broken record, which begins right after the first one.
    EXPECT_EQ(
        note.rfind("byte " + std::to_string(first.size()) + ": http://a/b: left as it was", 0), 0u)
        << note;
    EXPECT_NE(note.find(c.note), std::string::npos) << note;
    EXPECT_NE(cleaned.bytes.find(broken), std::string::npos);
  }
}

TEST(ArchiveSealCountsTest, EachRecordCleanedAndTheArchiveCountWhatSealingTookOut) {
  const std::string first = warcRecord({{"WARC-Type", "warcinfo"}}, "x");
  // Nothing to remove, only something to seal.
  const std::string handlers = htmlResponseRecord(
      "<urn:uuid:h>", "http://a/h", {{"Content-Type", "text/html"}},
      "<p onclick=\"go()\" onmouseover=x()>a</p><a href=\" javascript:x()\">b</a>");
  const std::string tags =
      htmlResponseRecord("<urn:uuid:t>", "http://a/t", {{"Content-Type", "text/html"}},
                         "<head><meta http-equiv=refresh content=\"0;url=http://x/\"></head>"
                         "<script>s()</script><embed src=a.swf>");
  // A page kept as it was and a record that is no page seal nothing.
  const std::string kept = htmlResponseRecord(
      "<urn:uuid:k>", "http://a/k",
      {{"Content-Type", "text/html"}, {"Content-Encoding", "compress"}}, "<p onclick=x()>");
  const std::string text =
      warcRecord({{"WARC-Type", "resource"}, {"Content-Type", "text/plain"}}, "<p onclick=x()>");
  // The two handlers are onclick and onmouseover, one quoted and one not, and the script URL is
  // found in spite of the space before it.
  const SealCounts handlersSealed{.handlers = 2, .scriptUrls = 1, .policies = 1};
  // The script of this page is counted under removed and not here, so the two kinds of count do
  // not overlap.
  const SealCounts tagsSealed{.tags = 1, .plugins = 1, .policies = 1};
  // The counts must not depend on how pages are written: with Conversion the original stays beside
  // its cleaned copy, yet each page counts once.
  for (const RecordWriting writing : {RecordWriting::Replace, RecordWriting::Conversion}) {
    for (const bool compressed : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "conversion " << (writing == RecordWriting::Conversion)
                                        << ", compressed " << compressed);
      ArchiveOptions options;
      options.seal.level = Sealing::Sealed;
      options.writing = writing;
      options.listCleaned = true;
      // The kept page and the text resource stand between the two cleaned pages, so an entry for
      // either would shift the list checked below.
      const std::string archive = first + handlers + kept + text + tags;
      const Cleaned cleaned = cleanBytes(
          compressed ? gzip(first) + gzip(handlers) + gzip(kept) + gzip(text) + gzip(tags)
                     : archive,
          compressed, options);
      EXPECT_EQ(cleaned.result.records.cleaned, 2u);
      ASSERT_EQ(cleaned.result.cleaned.size(), 2u);
      EXPECT_EQ(cleaned.result.cleaned[0].uri, "http://a/h");
      EXPECT_EQ(cleaned.result.cleaned[0].sealed, handlersSealed);
      EXPECT_EQ(cleaned.result.cleaned[0].removed.total(), 0);
      EXPECT_EQ(cleaned.result.cleaned[1].uri, "http://a/t");
      EXPECT_EQ(cleaned.result.cleaned[1].sealed, tagsSealed);
      EXPECT_EQ(cleaned.result.cleaned[1].removed.scripts, 1);
      // The archive's total is the sum over its cleaned pages, so one policy from each makes two.
      SealCounts both = handlersSealed;
      both += tagsSealed;
      EXPECT_EQ(cleaned.result.sealed, both);
    }
  }
}

TEST(ArchiveMembersTest, AMemberOfSeveralRecordsIsCopiedUnlessOneChangesThenEachGetsItsOwn) {
  const std::string quiet =
      htmlResponseRecord("<urn:uuid:q>", "http://a/q", {{"Content-Type", "text/html"}}, "<p>q</p>");
  const std::string dirty =
      htmlResponseRecord("<urn:uuid:d>", "http://a/d", {{"Content-Type", "text/html"}}, kDirty);
  // Neither record changes here, so the member must turn up in the output as one piece, with both
  // records and the name in its header.
  const std::string both = gzip(quiet + quiet, "as-written");
  EXPECT_NE(cleanBytes(both, true).bytes.find(both), std::string::npos);

  const Cleaned mixed = cleanBytes(gzip(quiet + dirty, "as-written"), true);
  EXPECT_EQ(mixed.result.records.cleaned, 1u);
  // Reading member by member shows where each one begins and ends, which readAll would hide by
  // putting all records in one list.
  MemorySource in(mixed.bytes);
  GzipMemberReader members(in);
  GzipMember member;
  std::vector<std::string> data;
  while (members.next(member)) data.push_back(member.data);
  ASSERT_EQ(data.size(), 3u);  // the warcinfo, then one record a member
  // The quiet record gets a new member, but its own bytes stay the same.
  EXPECT_EQ(data[1], quiet);
  EXPECT_EQ(data[2].find("WARC/1.0\r\nWARC-Type: response\r\n"), 0u);
}

TEST(ArchiveMembersTest, MembersLargerThanTheReadAheadAreReadAsAStream) {
  // Bytes that do not compress: the member is larger than what is read ahead.
  std::string noise(3 << 20, '\0');
  // A linear congruential generator with a fixed seed, so each run gets the same noise. Unsigned
  // arithmetic wraps by definition. The top byte of the state is used because the low bits repeat
  // after short periods, and a repeating pattern would compress.
  std::uint32_t state = 12345;
  for (char& c : noise) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  const std::string big = gzip(warcRecord({{"WARC-Type", "resource"}}, noise), "as-written");
  const std::string page = gzip(
      htmlResponseRecord("<urn:uuid:d>", "http://a/d", {{"Content-Type", "text/html"}}, kDirty));
  // Reads of 4096 bytes split a member of 3 MiB over more than 700 calls, while reads of 1 MiB
  // need only a few.
  for (const std::size_t step : {std::size_t{4096}, std::size_t{1} << 20}) {
    SCOPED_TRACE(step);
    const Cleaned cleaned = cleanBytes(big + page + big, true, {}, step);
    EXPECT_EQ(cleaned.result.records.read, 3u);
    EXPECT_EQ(cleaned.result.records.cleaned, 1u);
    const std::size_t first = cleaned.bytes.find(big);
    ASSERT_NE(first, std::string::npos);
    // The second search starts past the end of the first find, so it succeeds only if both copies
    // came through, one on each side of the cleaned page.
    EXPECT_NE(cleaned.bytes.find(big, first + big.size()), std::string::npos);
  }
}

TEST(ArchiveMembersTest, AnEmptyArchiveGetsItsWarcinfoWithTheDateItIsGiven) {
  ArchiveOptions options;
  options.fallbackDate = "2020-02-02T02:02:02Z";
  options.fileName = "empty.warc";
  // With no record to take a date from, the fallback is used, and the warcinfo is written although
  // nothing was read.
  const Cleaned cleaned = cleanBytes("", false, options);
  EXPECT_EQ(cleaned.result.records.read, 0u);
  const std::vector<ReadRecord> out = readAll(cleaned.bytes, false);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].field("WARC-Date"), "2020-02-02T02:02:02Z");
  EXPECT_EQ(out[0].field("WARC-Filename"), "empty.warc");
}

TEST(ArchiveMembersTest, TheWarcinfoDateComesFromTheInputAlone) {
  const std::string undated = warcRecord({{"WARC-Type", "warcinfo"}}, "x");
  const std::string dated =
      htmlResponseRecord("<urn:uuid:d>", "http://a/d", {{"Content-Type", "text/html"}}, kDirty);
  const std::string laterDate = "2024-05-01T10:00:00Z";  // of htmlResponseRecord
  const std::string fallback = "2020-02-02T02:02:02Z";
  struct Case {
    const char* name;
    std::string plain;
    // Given apart from the plain form because the grouping into members is part of the case: the
    // third puts both records in one member, the last gives each its own.
    std::string compressed;
    // Whether the input can be opened a second time. The warcinfo comes first in the output, so a
    // date found further on is too late unless the input can be read ahead through another source.
    bool rereads;
    std::string date;
  };
  const std::vector<Case> cases = {
      {"the first record's", dated + undated, gzip(dated) + gzip(undated), true, laterDate},
      {"a later record's when the first has none", undated + undated + dated,
       gzip(undated) + gzip(undated) + gzip(dated), true, laterDate},
      {"a later record's of the first member", undated + dated, gzip(undated + dated), true,
       laterDate},
      {"the fallback when no record has one", undated + undated, gzip(undated) + gzip(undated),
       true, fallback},
      {"the fallback when the archive cannot be read again", undated + dated,
       gzip(undated) + gzip(dated), false, fallback},
  };
  for (const Case& c : cases) {
    for (const bool compressed : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (compressed ? ", compressed" : ", plain"));
      const std::string& input = compressed ? c.compressed : c.plain;
      ArchiveOptions options;
      options.fallbackDate = fallback;
      // Each call hands out a fresh source at the start of the same input. Where this is left
      // unset, the date in the second record goes unused and the fallback is expected.
      if (c.rereads) options.rereading = [&] { return std::make_unique<MemorySource>(input); };
      const Cleaned cleaned = cleanBytes(input, compressed, options);
      const std::vector<ReadRecord> out = readAll(cleaned.bytes, compressed);
      ASSERT_FALSE(out.empty());
      EXPECT_EQ(out[0].type, "warcinfo");
      EXPECT_EQ(out[0].field("WARC-Date"), c.date);
    }
  }
}

}  // namespace
}  // namespace quillmere::test
