// quillmere-cli stopped by signals, and with a reader of its output that goes
// away, on generated trees: what it reports is what it changed, and it leaves
// no temporary file behind.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "GeneratedSite.h"
#include "core/batch/AtomicFile.h"
#include "support/CliRunner.h"
#include "support/TempTree.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Names = std::set<std::string>;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What a run left in the tree of a site cleaned in place.
struct Outcome {
  Names changed;                    // pages that hold their cleaned bytes
  std::vector<std::string> broken;  // pages that hold neither their own nor their cleaned bytes
  std::vector<std::string> temps;   // temporary files left anywhere
};

Outcome Inspect(const fs::path& root, const GeneratedSite& site) {
  Outcome outcome;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string file = entry.path().filename().string();
    if (file.starts_with(AtomicFile::kTempPrefix)) outcome.temps.push_back(entry.path().string());
  }
  for (const auto& [name, original] : site.original) {
    const std::string bytes = ReadBytes(root / name);
    if (bytes == original) continue;
    if (bytes == site.cleaned.at(name)) {
      outcome.changed.insert(name);
    } else {
      outcome.broken.push_back(name);
    }
  }
  return outcome;
}

// The pages of the -v lines, relative to root, that lose something when
// cleaned (the others are named too, but never rewritten in place).
Names ReportedChanges(const std::string& out, const fs::path& root, const GeneratedSite& site) {
  Names names;
  const std::string prefix = root.string() + "/";
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t end = line.find(": Script removed");
    if (end == std::string::npos || !line.starts_with(prefix)) continue;
    const std::string name = line.substr(prefix.size(), end - prefix.size());
    const auto page = site.original.find(name);
    if (page != site.original.end() && page->second != site.cleaned.at(name)) names.insert(name);
  }
  return names;
}

std::size_t PagesThatChange(const GeneratedSite& site) {
  std::size_t count = 0;
  for (const auto& [name, original] : site.original) count += original != site.cleaned.at(name);
  return count;
}

std::vector<std::string> InPlaceArgs(int jobs, const fs::path& root) {
  return {"-v", "-i", "-r", "-j", std::to_string(jobs), root.string()};
}

// SIGTERM and SIGHUP (a closed terminal, a service stopped) are a Ctrl-C: the
// pages under way are finished and reported, the others left as they were.
TEST(SignalTest, StopSignalsFinishThePagesUnderWay) {
  TempTree tree;
  const fs::path root = tree.Path("site");
  const GeneratedSite site = MakeGeneratedSite(3000, 4242);
  const struct {
    const char* name;
    int signal;
    int jobs;
  } cases[] = {
      {"Ctrl-C, one job", SIGINT, 1},      {"SIGTERM, one job", SIGTERM, 1},
      {"SIGHUP, one job", SIGHUP, 1},      {"SIGTERM, several jobs", SIGTERM, 4},
      {"SIGHUP, several jobs", SIGHUP, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSite(root, site);
    WatchedCli run(Launch(InPlaceArgs(c.jobs, root)));
    ASSERT_TRUE(run.WaitForLines(20)) << "the run ended before it could be stopped: " << run.err();
    run.Signal(c.signal);
    const CliOutcome outcome = run.Finish();

    EXPECT_EQ(outcome.status, 128 + c.signal) << outcome.err;
    EXPECT_NE(outcome.err.find("interrupted: the pages under way were finished"), std::string::npos)
        << outcome.err;
    const Outcome left = Inspect(root, site);
    EXPECT_EQ(left.temps, std::vector<std::string>{});
    EXPECT_EQ(left.broken, std::vector<std::string>{});
    EXPECT_LT(left.changed.size(), PagesThatChange(site)) << "the run did not stop";
    const Names reported = ReportedChanges(outcome.out, root, site);
    if (c.jobs == 1) {
      EXPECT_EQ(left.changed, reported);
    } else {
      // Every page a line names was changed; the order of the reports after
      // a stop with several jobs is the engine's own matter.
      for (const std::string& name : reported) EXPECT_TRUE(left.changed.count(name)) << name;
    }
  }
}

// A second signal does not wait for the pages under way: it ends the program
// at once, and takes away the temporary files of the pages being written, so
// none stays in the user's folders.
TEST(SignalTest, SecondSignalEndsAtOnceWithoutTemporaryFiles) {
  TempTree tree;
  const fs::path root = tree.Path("site");
  // Many large pages and several jobs: writes are under way at any moment.
  const GeneratedSite site = MakeGeneratedSite(600, 77, 60);
  // The pages under way may all be done before the second signal comes, and
  // the run then ends as after one; such a round shows nothing of the second
  // signal, so rounds go on until three have.
  int stoppedAtOnce = 0;
  for (int round = 0; round < 15 && stoppedAtOnce < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    WriteSite(root, site);
    WatchedCli run(Launch(InPlaceArgs(8, root)));
    ASSERT_TRUE(run.WaitForLines(3 + static_cast<std::size_t>(round % 6) * 5)) << run.err();
    run.Signal(SIGTERM);
    run.Signal(SIGHUP);  // another signal, so that the two cannot merge into one
    const CliOutcome outcome = run.Finish();

    // Both may be pending by the time the program looks; then the lower
    // number comes first and SIGTERM is the second.
    EXPECT_TRUE(outcome.status == 128 + SIGHUP || outcome.status == 128 + SIGTERM)
        << outcome.status << ": " << outcome.err;
    if (outcome.err.find("stopped at once") != std::string::npos) {
      ++stoppedAtOnce;
    } else {
      EXPECT_NE(outcome.err.find("interrupted: the pages under way were finished"),
                std::string::npos)
          << outcome.err;
    }
    const Outcome left = Inspect(root, site);
    EXPECT_EQ(left.temps, std::vector<std::string>{});
    EXPECT_EQ(left.broken, std::vector<std::string>{});
    if (HasFailure()) break;
  }
  EXPECT_EQ(stoppedAtOnce, 3) << "the second signal never came while pages were under way";
}

// An interrupt during a long folder search ends the search: no page is
// cleaned, and the program does not first walk the rest of the tree.
TEST(SignalTest, InterruptDuringTheSearchCleansNothing) {
  TempTree tree;
  const fs::path root = tree.Path("tree");
  // 60,000 empty folders, and a page before and after them all: a search of
  // most of a second. (bench/interrupt-search.sh times the stop on a larger
  // tree.)
  for (int i = 0; i < 120; ++i) {
    const fs::path folder = root / ("f" + std::to_string(1000 + i));
    fs::create_directories(folder);
    for (int j = 0; j < 500; ++j) fs::create_directory(folder / ("g" + std::to_string(1000 + j)));
  }
  const std::string page = "<p>kept</p>\n<script>x()</script>\n";
  const fs::path first = root / "a.htm";
  const fs::path last = root / "f1119" / "g1499" / "z.htm";
  auto writePages = [&] {
    std::ofstream(first, std::ios::binary | std::ios::trunc) << page;
    std::ofstream(last, std::ios::binary | std::ios::trunc) << page;
  };
  writePages();

  const auto start = Clock::now();
  const CliOutcome whole = RunCliChecked(Launch({"-n", "-q", "-r", root.string()}));
  const auto searchTime = Clock::now() - start;
  ASSERT_EQ(whole.status, 0) << whole.err;

  const struct {
    const char* name;
    int signal;
    int jobs;
  } cases[] = {
      {"Ctrl-C, one job", SIGINT, 1},
      {"SIGTERM, several jobs", SIGTERM, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writePages();
    WatchedCli run(Launch(InPlaceArgs(c.jobs, root)));
    std::this_thread::sleep_for(searchTime / 3);
    const auto signalled = Clock::now();
    run.Signal(c.signal);
    const CliOutcome outcome = run.Finish();
    const auto afterSignal = Clock::now() - signalled;

    EXPECT_EQ(outcome.status, 128 + c.signal) << outcome.err;
    EXPECT_NE(outcome.err.find("interrupted"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out,
              "0 pages: 0 cleaned, 0 unchanged, 0 failed; Script removed: 0; IFrame removed: 0; "
              "Comment removed: 0\n")
        << "no page is named";
    EXPECT_EQ(ReadBytes(first), page);
    EXPECT_EQ(ReadBytes(last), page);
    // The rest of the walk would take twice as long as the time waited.
    EXPECT_LT(afterSignal, searchTime / 3)
        << "the search went on after the signal: "
        << std::chrono::duration_cast<std::chrono::milliseconds>(afterSignal).count() << " ms";
  }
}

// The pages are the job, not the listing: when the reader of the -v lines goes
// away (as `| head -2` does), the run still cleans every page and ends as it
// would have.
TEST(SignalTest, ClosedReaderStopsOnlyTheListing) {
  TempTree tree;
  const fs::path root = tree.Path("site");
  const GeneratedSite site = MakeGeneratedSite(800, 515);
  for (const int jobs : {1, 4}) {
    SCOPED_TRACE(std::to_string(jobs) + " jobs");
    WriteSite(root, site);
    WatchedCli run(Launch(InPlaceArgs(jobs, root)));
    ASSERT_TRUE(run.WaitForLines(2)) << run.err();
    run.CloseOut();
    const CliOutcome outcome = run.Finish();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const Outcome left = Inspect(root, site);
    EXPECT_EQ(left.changed.size(), PagesThatChange(site)) << "the run ended early";
    EXPECT_EQ(left.broken, std::vector<std::string>{});
  }
}

// A terminal made narrower during a run gets a bar that fits it from then on.
TEST(SignalTest, ProgressBarFollowsTheTerminalsWidth) {
  TempTree tree;
  const fs::path root = tree.Path("site");
  WriteSite(root, MakeGeneratedSite(3000, 99));
  WatchedCli run(Launch({"-i", "-r", "-j", "1", root.string()}), 100);
  ASSERT_TRUE(run.WaitForErr("\r\x1b[K[")) << "no bar drawn: " << run.err();
  // Held still while the terminal changes, so that the change comes before
  // the end of the run.
  run.Signal(SIGSTOP);
  run.ResizeTerminal(40);
  run.Signal(SIGWINCH);
  run.Signal(SIGCONT);
  const CliOutcome outcome = run.Finish();
  EXPECT_EQ(outcome.status, 0);

  const std::vector<std::string> lines = BarLines(outcome.err);
  ASSERT_FALSE(lines.empty());
  EXPECT_GE(lines.front().size(), 40u) << "drawn for the wide terminal first: " << lines.front();
  EXPECT_LT(lines.back().size(), 40u) << lines.back();
  EXPECT_NE(lines.back().find("100.00 %"), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace quillmere::test
