// --update passes over what the destination holds newer, as cp -u and
// rsync -u do, so that a mirror fetched again is cleaned again in seconds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

// Checks which outputs --update rewrites by giving sources and outputs fixed modification times
// through setTime(). One run covers the whole table, and each output's content then tells whether
// it was written, since those laid out beforehand hold only "stale". A second run without -u shows
// that the times alone held the program back.
void setTime(const std::string& path, std::time_t seconds, long nanoseconds = 0) {
  const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  // A failed ASSERT leaves only this helper, so the calling test goes on.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(UpdateTest, OutputsNewerThanTheirSourcesArePassedOver) {
  constexpr std::time_t kEarlier = 1'000'000'000, kLater = 1'500'000'000;
  const struct {
    const char* name;
    std::string file;
    // The nanosecond row puts the output at kLater - 1 s + 999,999,999 ns, one nanosecond before
    // its page. A comparison that rounded the times would take the two as equal and pass the page
    // over.
    std::time_t source, output;  // output 0: none there
    long outputNanoseconds;
    bool passedOver;
  } cases[] = {
      {"an output newer than its page", "newer.htm", kEarlier, kLater, 0, true},
      {"an output as old as its page", "same.htm", kLater, kLater, 0, true},
      {"a page changed since its output", "changed.htm", kLater, kEarlier, 0, false},
      {"an output older by a nanosecond", "nano.htm", kLater, kLater - 1, 999'999'999, false},
      {"no output yet", "new.htm", kLater, 0, 0, false},
      {"a file copied that is newer", "style.css", kEarlier, kLater, 0, true},
      {"a file copied that changed since", "image.png", kLater, kEarlier, 0, false},
  };
  TempTree tree;
  int passedOver = 0;
  for (const auto& c : cases) {
    tree.write("site/" + c.file, scriptPage(c.file));
    // Has to follow the write, which would itself set the time to now.
    setTime(tree.path("site/" + c.file), c.source);
    if (c.output != 0) {
      tree.write("out/site/" + c.file, "stale");
      setTime(tree.path("out/site/" + c.file), c.output, c.outputNanoseconds);
    }
    // A bool adds 0 or 1; the three rows marked true make the summary say "3 passed over".
    passedOver += c.passedOver;
  }
  const CliResult result = runCli({"-u", "-v", "-o", "out", "--copy-others", "site"}, tree.root());
  EXPECT_EQ(result.status, 0) << result.err;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool isPage = c.file.ends_with(".htm");
    // Files copied along keep their script even though they hold the same markup, because only the
    // .htm names are cleaned.
    const std::string cleaned = isPage ? cleanedScriptPage(c.file) : scriptPage(c.file);
    EXPECT_EQ(tree.read("out/site/" + c.file), c.passedOver ? "stale" : cleaned);
    // A file passed over must have no "->" line, and a file written must have one.
    EXPECT_EQ(result.out.find("site/" + c.file + " -> ") == std::string::npos, c.passedOver)
        << result.out;
  }
  EXPECT_NE(result.out.find("; " + std::to_string(passedOver) + " passed over; "),
            std::string::npos)
      << result.out;

  // Without -u every page is written again.
  const CliResult again = runCli({"-q", "-o", "out", "site"}, tree.root());
  EXPECT_EQ(again.status, 0);
  // The first run left this output stale because it was newer than its page.
  EXPECT_EQ(tree.read("out/site/newer.htm"), cleanedScriptPage("newer.htm"));
}

TEST(UpdateTest, OnlyIntoADestination) {
  TempTree tree;
  tree.write("a.htm", scriptPage("a"));
  // In place there is no separate output to compare times with, so the option is refused and the
  // page keeps its script.
  const CliResult result = runCli({"-u", "-i", "a.htm"}, tree.root());
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "quillmere-cli: --update needs --output\n");
  EXPECT_EQ(tree.read("a.htm"), scriptPage("a"));
}

}  // namespace
}  // namespace quillmere::test
