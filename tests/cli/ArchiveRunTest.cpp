// Web archives in runs of the real program: which files are archives, what
// is written where, and what a broken archive leaves behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/CliRunner.h"
#include "support/TempTree.h"
#include "support/WarcFixtures.h"

namespace quillmere::test {
namespace {

// Its length is the byte offset of the record after it, so the tests work out expected offsets
// from kInfo.size() instead of fixed numbers.
const std::string kInfo = warcRecord(
    {{"WARC-Type", "warcinfo"}, {"WARC-Date", "2024-05-01T09:00:00Z"}}, "software: x\r\n");
const std::string kDirty = htmlResponseRecord(
    "<urn:uuid:d>", "http://a/", {{"Content-Type", "text/html"}}, "<p>a</p><script>s()</script>");
const std::string kQuiet = htmlResponseRecord("<urn:uuid:q>", "http://a/q",
                                              {{"Content-Type", "text/html"}}, "<p>nothing</p>");
// Three records, of which the middle one alone has something to remove: a run reports 3 read, 1
// cleaned, 2 kept. The strings are initialized in the order they stand in, so the archives must
// stay below the records they join.
const std::string kDirtyArchive = kInfo + kDirty + kQuiet;
const std::string kQuietArchive = kInfo + kQuiet;

// Uses EXPECT because ASSERT cannot return from a function with a result; after a failed stat the
// caller gets a zeroed struct and the test goes on.
struct stat statOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

TEST(ArchiveRunTest, ABrokenArchiveIsNotWrittenAndTheOthersAre) {
  TempTree tree;
  tree.write("in/good.warc", kDirtyArchive);
  tree.write("in/good.warc.gz", gzip(kInfo) + gzip(kDirty));
  // The first gzip member stays whole and the second ends after 25 bytes, so the error must give
  // the start of the second member, gzip(kInfo).size(), as its position.
  const std::string broken = gzip(kInfo) + gzip(kDirty).substr(0, 25);
  tree.write("in/broken.warc.gz", broken);
  // The broken archive stands between two good ones, so the output of in/good.warc.gz shows that
  // the run went on after the failure, which still makes the exit status 1.
  const CliResult result = runCli(
      {"-q", "-o", "out", "in/good.warc", "in/broken.warc.gz", "in/good.warc.gz"}, tree.root());
  EXPECT_EQ(result.status, 1) << result.err;
  EXPECT_EQ(result.err,
            "quillmere-cli: in/broken.warc.gz: cannot clean the archive: byte " +
                std::to_string(gzip(kInfo).size()) +
                ": the gzip member is cut short (truncated archive); nothing was written\n");
  const std::map<std::string, std::string> written = tree.files("out");
  EXPECT_EQ(written.size(), 2u) << "no broken output, no temporary file";
  EXPECT_TRUE(written.count("in/good.warc"));
  EXPECT_TRUE(written.count("in/good.warc.gz"));
  EXPECT_EQ(tree.read("in/broken.warc.gz"), broken);
}

// Runs over a folder with one archive to clean and one without work, and tells them apart by
// backup, content and inode number.
TEST(ArchiveRunTest, InPlaceOnlyArchivesWithAPageToCleanAreRewrittenAndBackedUp) {
  TempTree tree;
  tree.write("a/dirty.warc", kDirtyArchive);
  tree.write("a/quiet.warc", kQuietArchive);
  const struct stat quietBefore = statOf(tree.path("a/quiet.warc"));
  const CliResult result = runCli({"-q", "-i", "--backup", "--archives", "a"}, tree.root());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(tree.read("a/dirty.warc~"), kDirtyArchive);
  EXPECT_NE(tree.read("a/dirty.warc"), kDirtyArchive);
  // The script is gone and the next record's "WARC/1.0" follows directly after the two line breaks
  // that end this record, so the remaining page and the record boundary are checked together.
  EXPECT_NE(tree.read("a/dirty.warc").find("<p>a</p>\r\n\r\nWARC/1.0"), std::string::npos);
  EXPECT_FALSE(tree.exists("a/quiet.warc~"));
  const struct stat quietAfter = statOf(tree.path("a/quiet.warc"));
  // Equal bytes alone would not reveal a rewrite. A new file renamed over the old one would have
  // another inode number.
  EXPECT_EQ(quietAfter.st_ino, quietBefore.st_ino);
  EXPECT_EQ(tree.read("a/quiet.warc"), kQuietArchive);
}

// Searches the same tree twice, without and with --archives, so the difference between the two
// reports comes from the options and not from the files.
TEST(ArchiveRunTest, TheFolderSearchTakesArchivesOnlyWhenAskedAndJsonCountsTheirRecords) {
  TempTree tree;
  tree.write("site/page.htm", "<script>x</script>");
  tree.write("site/crawl.warc", kDirtyArchive);
  // The upper-case extension checks that archives are recognized whatever the case of their name.
  tree.write("site/deep/crawl.WARC.GZ", gzip(kDirtyArchive));
  tree.write("site/deep/skip.warc", kDirtyArchive);
  const CliResult pages = runCli({"-n", "--json", "-r", "site"}, tree.root());
  EXPECT_EQ(pages.status, 0) << pages.err;
  EXPECT_NE(pages.out.find("\"pages\":1,"), std::string::npos) << pages.out;
  EXPECT_EQ(pages.out.find("archive"), std::string::npos) << pages.out;

  const CliResult archives =
      runCli({"-n", "--json", "-r", "--archives", "--exclude", "skip*", "site"}, tree.root());
  EXPECT_EQ(archives.status, 0) << archives.err;
  EXPECT_NE(archives.out.find("{\"type\":\"archive\",\"name\":\"site/crawl.warc\""),
            std::string::npos)
      << archives.out;
  EXPECT_NE(archives.out.find("\"name\":\"site/deep/crawl.WARC.GZ\""), std::string::npos);
  EXPECT_EQ(archives.out.find("page.htm"), std::string::npos);
  EXPECT_EQ(archives.out.find("skip.warc"), std::string::npos);
  // Two archives of three records each give 6 read; each has one record to clean and two to keep,
  // hence 2 and 4. skip.warc would have raised these counts had --exclude not held it back.
  EXPECT_NE(archives.out.find("\"archives\":2,\"records\":{\"read\":6,\"cleaned\":2,\"updated\":0,"
                              "\"kept\":4}"),
            std::string::npos)
      << archives.out;
  EXPECT_EQ(tree.files("site").size(), 4u) << "a dry run writes nothing";
}

TEST(ArchiveRunTest, ListsNameArchivesByNameAndTheSummaryCountsTheRecords) {
  TempTree tree;
  tree.write("crawl.warc", kDirtyArchive);
  tree.write("quiet.warc.gz", gzip(kQuietArchive));
  // notes.txt is never created, yet both runs that read this list must end with status 0: a listed
  // name of that kind is passed over instead of reported as missing.
  tree.write("list", "crawl.warc\nquiet.warc.gz\nnotes.txt\n");
  const CliResult listed = runCli({"-n", "-l", "--files-from", "list"}, tree.root());
  EXPECT_EQ(listed.status, 0) << listed.err;
  // With -l the output names what would change, so quiet.warc.gz is absent although it is in the
  // list.
  EXPECT_EQ(listed.out, "crawl.warc\n");
  const CliResult verbose = runCli({"-n", "-v", "crawl.warc"}, tree.root());
  // The dirty record starts where the warcinfo record ends, so its offset is kInfo.size().
  EXPECT_NE(
      verbose.out.find("crawl.warc: would remove 1 script, 0 inline frames, 0 comments; records: "
                       "3 read, 1 cleaned, 0 revisits updated, 2 kept\n  http://a/ (byte " +
                       std::to_string(kInfo.size()) + "): would remove 1 script,"),
      std::string::npos)
      << verbose.out;
  const CliResult summary = runCli({"-o", "out", "--files-from", "list"}, tree.root());
  EXPECT_EQ(summary.status, 0) << summary.err;
  // The counts add up over both archives: 3 + 2 records read, 1 + 0 cleaned, 2 + 2 kept.
  EXPECT_NE(summary.out.find("2 archives, records: 5 read, 1 cleaned, 0 revisits updated, 4 kept"),
            std::string::npos)
      << summary.out;
}

// Takes the sealed form of a page from a run that filters standard input, then expects the same
// bytes inside the archive, so the expected text need not be spelled out here.
TEST(ArchiveRunTest, RecordsAreSealedAsPageFilesOfTheSameBytesAre) {
  TempTree tree;
  const std::string page = "<p onclick=\"go()\">a</p>\n";  // nothing to remove, something to seal
  tree.write("crawl.warc", kInfo + htmlResponseRecord("<urn:uuid:s>", "http://a/s",
                                                      {{"Content-Type", "text/html"}}, page));
  CliCall filter;
  filter.args = {"--seal", "-"};
  filter.cwd = tree.root();
  filter.input = page;
  const CliResult expected = runCli(filter);
  ASSERT_EQ(expected.status, 0) << expected.err;
  // Guards the comparison below: if sealing left the page as it is, an unsealed record would pass
  // too.
  ASSERT_NE(expected.out, page);

  const CliResult plain = runCli({"-q", "-o", "plain", "crawl.warc"}, tree.root());
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(tree.read("plain/crawl.warc").find("<urn:uuid:s>\r\nContent-Type"), std::string::npos)
      << "without --seal the record is left as it was";
  const CliResult sealed = runCli({"-q", "--seal", "-o", "sealed", "crawl.warc"}, tree.root());
  EXPECT_EQ(sealed.status, 0) << sealed.err;
  const std::string written = tree.read("sealed/crawl.warc");
  // The line breaks on both sides pin the whole body, from the blank line after the HTTP headers
  // to the end of the record, so extra bytes around the page would fail.
  EXPECT_NE(written.find("\r\n\r\n" + expected.out + "\r\n\r\n"), std::string::npos) << written;
  // The run was given --seal alone of these options; the archive must also record the values in
  // force for the others.
  EXPECT_NE(written.find("quillmere-options: --remove scripts,iframes,comments --line-breaks keep "
                         "--seal --archive-records replace"),
            std::string::npos);
}

// Follows the sealing counts through three levels, record, archive and summary, where each level
// must be the sum of the one below.
TEST(ArchiveRunTest, VerboseAndJsonCountWhatSealingTookOutOfEachRecordAndArchive) {
  TempTree tree;
  // One record only sealed, one cleaned and sealed.
  const std::string sealOnly =
      htmlResponseRecord("<urn:uuid:s>", "http://a/s", {{"Content-Type", "text/html"}},
                         "<p onclick=\"go()\"><a href=javascript:x()>a</a>");
  tree.write("crawl.warc", kInfo + sealOnly + kDirty);
  tree.write("seal-only.warc", kInfo + sealOnly);
  tree.write("page.htm", "<p onload=x()>");
  // Offsets of the two page records in crawl.warc: the first follows kInfo, the second follows
  // kInfo and sealOnly.
  const std::string first = std::to_string(kInfo.size());
  const std::string second = std::to_string(kInfo.size() + sealOnly.size());
  // Both ways of writing records must report the same counts. The second round writes to the same
  // output folder again, while the inputs stay untouched.
  for (const char* writing : {"replace", "conversion"}) {
    SCOPED_TRACE(writing);
    const CliResult verbose = runCli(
        {"-v", "--seal", "--archive-records", writing, "-o", "out", "crawl.warc"}, tree.root());
    EXPECT_EQ(verbose.status, 0) << verbose.err;
    // The handler and the script URL both come from sealOnly. The record from kDirty loses its
    // script by removal, so sealing counts nothing there but the policy, which makes two policies
    // for the archive. The closing summary counts the archive as a page as well.
    EXPECT_EQ(
        verbose.out,
        "crawl.warc -> out/crawl.warc: Script removed: 1; IFrame removed: 0; Comment removed: "
        "0; records: 3 read, 2 cleaned, 0 revisits updated, 1 kept; sealed: 1 handler, 1 "
        "script URL, 0 tags, 0 plug-ins, 2 policies written\n"
        "  http://a/s (byte " +
            first +
            "): Script removed: 0; IFrame removed: 0; Comment removed: 0; sealed: 1 handler, "
            "1 script URL, 0 tags, 0 plug-ins, 1 policy written\n"
            "  http://a/ (byte " +
            second +
            "): Script removed: 1; IFrame removed: 0; Comment removed: 0; sealed: 0 "
            "handlers, 0 script URLs, 0 tags, 0 plug-ins, 1 policy written\n"
            "1 page: 1 cleaned, 0 unchanged, 0 failed; 1 archive, records: 3 read, 2 "
            "cleaned, 0 revisits updated, 1 kept; Script removed: 1; IFrame removed: 0; "
            "Comment removed: 0; sealed: 1 handler, 1 script URL, 0 tags, 0 plug-ins, 2 "
            "policies written\n");

    const CliResult json = runCli({"-n", "--json", "--seal", "--archive-records", writing,
                                   "seal-only.warc", "page.htm", "crawl.warc"},
                                  tree.root());
    EXPECT_EQ(json.status, 0) << json.err;
    // The "removed" counts are all zero here, so "changed" can be true through sealing alone. Of
    // the two records the warcinfo is the one kept.
    EXPECT_NE(
        json.out.find("{\"type\":\"archive\",\"name\":\"seal-only.warc\",\"output\":"
                      "\"seal-only.warc\",\"removed\":{\"scripts\":0,\"iframes\":0,\"comments\":0},"
                      "\"sealed\":{\"handlers\":1,\"script_urls\":1,\"tags\":0,"
                      "\"plugins\":0,\"policies\":1},\"records\":{\"read\":2,\"cleaned\":1,"
                      "\"updated\":0,\"kept\":1},\"notes\":[],\"changed\":true,"),
        std::string::npos)
        << "an archive changed by sealing alone has changed\n"
        << json.out;
    EXPECT_NE(
        json.out.find("\"name\":\"crawl.warc\",\"output\":\"crawl.warc\",\"removed\":{\"scripts\":"
                      "1,\"iframes\":0,\"comments\":0},\"sealed\":{\"handlers\":1,"
                      "\"script_urls\":1,\"tags\":0,\"plugins\":0,\"policies\":2},"),
        std::string::npos)
        << json.out;
    // Handlers are 1 each from seal-only.warc, page.htm and crawl.warc; script URLs 1 each from
    // the two archives; policies 1 + 1 + 2 = 4. The single script is the one in kDirty.
    EXPECT_NE(json.out.find("\"removed\":{\"scripts\":1,\"iframes\":0,\"comments\":0},"
                            "\"sealed\":{\"handlers\":3,\"script_urls\":2,\"tags\":0,"
                            "\"plugins\":0,\"policies\":4},\"copied\""),
              std::string::npos)
        << "the summary sums the page's and the records' counts\n"
        << json.out;
  }
}

TEST(ArchiveRunTest, TheWarcinfoDateDependsOnTheArchiveAndSourceDateEpochAlone) {
  // Has no WARC-Date, so the program must find a date for it when it writes the archive.
  const std::string undated = warcRecord({{"WARC-Type", "warcinfo"}}, "software: x\r\n");
  TempTree tree;
  tree.write("in/later.warc", undated + kDirty);
  // No record here carries a date, which leaves SOURCE_DATE_EPOCH or the fixed fallback to supply
  // one.
  tree.write("in/none.warc", undated + undated);
  // The file's time is not the date: a copy made later cleans the same.
  struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  // This time lies in September 2001, so a date taken from the file would match neither of the
  // 1970 dates expected below.
  ASSERT_EQ(::utimensat(AT_FDCWD, tree.path("in/none.warc").c_str(), times, 0), 0);
  // Reads the first date in the written archive, which belongs to the warcinfo because that record
  // comes first. "WARC-Date: " has 11 characters and a date such as "2024-05-01T10:00:00Z" has 20;
  // without a date the empty result fails the comparison.
  const auto warcinfoDate = [&](const std::string& name) {
    const std::string written = tree.read("out/in/" + name);
    const std::size_t at = written.find("WARC-Date: ");
    return at == std::string::npos ? std::string() : written.substr(at + 11, 20);
  };
  const auto run = [&](const std::vector<std::pair<std::string, std::string>>& environment) {
    CliCall call;
    call.args = {"-q", "-o", "out", "in/later.warc", "in/none.warc"};
    call.cwd = tree.root();
    call.environment = environment;
    const CliResult result = runCli(call);
    EXPECT_EQ(result.status, 0) << result.err;
  };
  run({});
  EXPECT_EQ(warcinfoDate("later.warc"), "2024-05-01T10:00:00Z") << "the later record's date";
  EXPECT_EQ(warcinfoDate("none.warc"), "1970-01-01T00:00:00Z");
  // Kept before the next run, because each run writes to the same output folder.
  const std::string first = tree.read("out/in/none.warc");
  run({{"SOURCE_DATE_EPOCH", "86400"}});
  EXPECT_EQ(warcinfoDate("later.warc"), "2024-05-01T10:00:00Z") << "a record's date comes first";
  // 86400 seconds are one day, so the date moves from 1 to 2 January 1970.
  EXPECT_EQ(warcinfoDate("none.warc"), "1970-01-02T00:00:00Z");
  run({{"SOURCE_DATE_EPOCH", "not a number"}});
  // An unreadable value counts as none: the whole file, not just its date, must equal that of the
  // run without the variable.
  EXPECT_EQ(tree.read("out/in/none.warc"), first);
}

}  // namespace
}  // namespace quillmere::test
