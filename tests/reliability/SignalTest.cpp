// quillmere-cli stopped by signals, and with a reader of its output that goes
// away, on generated trees: what it reports is what it changed, and it leaves
// no temporary file behind.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "ChildProcess.h"
#include "GeneratedSite.h"
#include "HoldPoint.h"
#include "core/batch/AtomicFile.h"
#include "core/batch/TestHold.h"
#include "support/CliRunner.h"
#include "support/TempTree.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

std::string readBytes(const fs::path& path) {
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

Outcome inspect(const fs::path& root, const GeneratedSite& site) {
  Outcome outcome;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string file = entry.path().filename().string();
    if (file.starts_with(AtomicFile::kTempPrefix)) outcome.temps.push_back(entry.path().string());
  }
  for (const auto& [name, original] : site.original) {
    const std::string bytes = readBytes(root / name);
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
Names reportedChanges(const std::string& out, const fs::path& root, const GeneratedSite& site) {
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

std::size_t pagesThatChange(const GeneratedSite& site) {
  std::size_t count = 0;
  for (const auto& [name, original] : site.original) count += original != site.cleaned.at(name);
  return count;
}

std::vector<std::string> inPlaceArgs(int jobs, const fs::path& root) {
  return {"-v", "-i", "-r", "-j", std::to_string(jobs), root.string()};
}

// SIGTERM and SIGHUP (a closed terminal, a service stopped) are a Ctrl-C: the
// pages under way are finished and reported, the others left as they were.
TEST(SignalTest, StopSignalsFinishThePagesUnderWay) {
  TempTree tree;
  const fs::path root = tree.path("site");
  const GeneratedSite site = makeGeneratedSite(3000, 4242);
  const struct {
    const char* name;
    int signal;
    int jobs;
    bool ignoredByTheTest = false;  // as in a script's background job
  } cases[] = {
      {"Ctrl-C, one job", SIGINT, 1},      {"SIGTERM, one job", SIGTERM, 1},
      {"SIGHUP, one job", SIGHUP, 1},      {"SIGTERM, several jobs", SIGTERM, 4},
      {"SIGHUP, several jobs", SIGHUP, 4}, {"Ctrl-C, the test itself ignoring it", SIGINT, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeSite(root, site);
    struct sigaction before {};
    if (c.ignoredByTheTest) {
      struct sigaction ignore {};
      ignore.sa_handler = SIG_IGN;
      ::sigaction(c.signal, &ignore, &before);
    }
    WatchedCli run(cliLaunchHeldAtOutput(inPlaceArgs(c.jobs, root)));
    if (c.ignoredByTheTest) ::sigaction(c.signal, &before, nullptr);
    ASSERT_TRUE(run.waitForLines(20)) << "the run ended before it could be stopped: " << run.err();
    run.signal(c.signal);
    const CliOutcome outcome = run.finish();

    EXPECT_EQ(outcome.status, 128 + c.signal) << outcome.err;
    EXPECT_NE(outcome.err.find("interrupted: the pages under way were finished"), std::string::npos)
        << outcome.err;
    const Outcome left = inspect(root, site);
    EXPECT_EQ(left.temps, std::vector<std::string>{});
    EXPECT_EQ(left.broken, std::vector<std::string>{});
    EXPECT_LT(left.changed.size(), pagesThatChange(site)) << "the run did not stop";
    const Names reported = reportedChanges(outcome.out, root, site);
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
  const fs::path root = tree.path("site");
  // Many large pages and several jobs: writes are under way at any moment.
  const GeneratedSite site = makeGeneratedSite(600, 77, 60);
  // The pages under way may all be done before the second signal comes, and
  // the run then ends as after one; such a round shows nothing of the second
  // signal, so rounds go on until three have.
  int stoppedAtOnce = 0;
  for (int round = 0; round < 15 && stoppedAtOnce < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    writeSite(root, site);
    // Held at its output, the run cannot end on its own before the signals.
    WatchedCli run(cliLaunchHeldAtOutput(inPlaceArgs(8, root)));
    ASSERT_TRUE(run.waitForLines(3 + static_cast<std::size_t>(round % 6) * 5)) << run.err();
    run.signal(SIGTERM);
    run.signal(SIGHUP);  // another signal, so that the two cannot merge into one
    const CliOutcome outcome = run.finish();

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
    const Outcome left = inspect(root, site);
    EXPECT_EQ(left.temps, std::vector<std::string>{});
    EXPECT_EQ(left.broken, std::vector<std::string>{});
    if (HasFailure()) break;
  }
  EXPECT_EQ(stoppedAtOnce, 3) << "the second signal never came while pages were under way";
}

// An interrupt during a folder search ends the search at its next entry: no
// page is cleaned, also none the search had found, and the rest of the tree
// is not walked. The search is held at an entry while the signal comes, and
// goes on only once the program has seen the signal. (bench/interrupt-search.sh
// times the stop on a large tree.)
TEST(SignalTest, InterruptDuringTheSearchCleansNothing) {
  TempTree tree;
  const fs::path root = tree.path("tree");
  const std::string page = "<p>kept</p>\n<script>x()</script>\n";
  std::vector<fs::path> pages = {root / "a.htm"};
  for (int i = 0; i < 20; ++i) pages.push_back(root / ("f" + std::to_string(10 + i)) / "p.htm");
  const fs::path holds = tree.path("holds");
  fs::create_directories(holds);
  HoldPoint entry(holds.string(), TestHold::kSearchEntry);
  HoldPoint stopSeen(holds.string(), TestHold::kStopSeen);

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
    for (const fs::path& file : pages) {
      fs::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary | std::ios::trunc) << page;
    }
    CliLaunch launch = cliLaunch(inPlaceArgs(c.jobs, root));
    launch.environment = {entry.environment(), stopSeen.environment()};
    WatchedCli run(launch);
    // a.htm and the first folders are behind, most of the tree ahead.
    for (int i = 0; i < 8; ++i) {
      ASSERT_TRUE(entry.waitHeld(run.pid())) << "the search ended early: " << run.err();
      if (i < 7) {
        ASSERT_TRUE(entry.release(run.pid()));
      }
    }
    run.signal(c.signal);
    ASSERT_TRUE(stopSeen.waitHeld(run.pid()));
    ASSERT_TRUE(stopSeen.release(run.pid()));
    int entriesAfterTheStop = 0;
    for (bool held = entry.release(run.pid()); held && entry.waitHeld(run.pid());
         held = entry.release(run.pid())) {
      ++entriesAfterTheStop;
    }
    const CliOutcome outcome = run.finish();

    EXPECT_EQ(entriesAfterTheStop, 0) << "the search went on after the stop";
    EXPECT_EQ(outcome.status, 128 + c.signal) << outcome.err;
    EXPECT_NE(outcome.err.find("interrupted"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out,
              "0 pages: 0 cleaned, 0 unchanged, 0 failed; Script removed: 0; IFrame removed: 0; "
              "Comment removed: 0\n")
        << "no page is named";
    for (const fs::path& file : pages) EXPECT_EQ(readBytes(file), page) << file;
  }
}

// A second signal while a page's temporary file has its name, held there
// between naming and renaming, takes that file away: no hidden copy of the
// page stays in its folder, and the page keeps its own bytes.
TEST(SignalTest, SecondSignalBetweenNamingAndRenamingLeavesNoTemporaryFile) {
  TempTree tree;
  const fs::path root = tree.path("site");
  const GeneratedSite site = makeGeneratedSite(20, 31);
  writeSite(root, site);
  const fs::path holds = tree.path("holds");
  fs::create_directories(holds);
  HoldPoint rename(holds.string(), TestHold::kBeforeRename);
  HoldPoint stopSeen(holds.string(), TestHold::kStopSeen);
  CliLaunch launch = cliLaunch(inPlaceArgs(1, root));
  launch.environment = {rename.environment(), stopSeen.environment()};
  WatchedCli run(launch);

  const std::optional<std::string> temp = rename.waitHeld(run.pid());
  ASSERT_TRUE(temp) << run.err();
  EXPECT_TRUE(fs::path(*temp).filename().string().starts_with(AtomicFile::kTempPrefix)) << *temp;
  EXPECT_TRUE(fs::exists(*temp)) << "held before the temporary file had its name";
  run.signal(SIGTERM);
  ASSERT_TRUE(stopSeen.waitHeld(run.pid()));
  ASSERT_TRUE(stopSeen.release(run.pid()));
  run.signal(SIGHUP);
  const CliOutcome outcome = run.finish();

  EXPECT_EQ(outcome.status, 128 + SIGHUP) << outcome.err;
  EXPECT_NE(outcome.err.find("stopped at once"), std::string::npos) << outcome.err;
  const Outcome left = inspect(root, site);
  EXPECT_EQ(left.temps, std::vector<std::string>{});
  EXPECT_EQ(left.broken, std::vector<std::string>{});
  EXPECT_EQ(left.changed, Names{}) << "the held page was renamed after all";
}

// The pages are the job, not the listing: when the reader of the -v lines goes
// away (as `| head -2` does), the run still cleans every page and ends as it
// would have.
TEST(SignalTest, ClosedReaderStopsOnlyTheListing) {
  TempTree tree;
  const fs::path root = tree.path("site");
  const GeneratedSite site = makeGeneratedSite(800, 515);
  for (const int jobs : {1, 4}) {
    SCOPED_TRACE(std::to_string(jobs) + " jobs");
    writeSite(root, site);
    WatchedCli run(cliLaunchHeldAtOutput(inPlaceArgs(jobs, root)));
    ASSERT_TRUE(run.waitForLines(2)) << run.err();
    run.closeOut();
    const CliOutcome outcome = run.finish();
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const Outcome left = inspect(root, site);
    EXPECT_EQ(left.changed.size(), pagesThatChange(site)) << "the run ended early";
    EXPECT_EQ(left.broken, std::vector<std::string>{});
  }
}

// A terminal made narrower during a run gets a bar that fits it from then on.
TEST(SignalTest, ProgressBarFollowsTheTerminalsWidth) {
  TempTree tree;
  const fs::path root = tree.path("site");
  writeSite(root, makeGeneratedSite(3000, 99));
  WatchedCli run(cliLaunch({"-i", "-r", "-j", "1", root.string()}), 100);
  ASSERT_TRUE(run.waitForErr("\r\x1b[K[")) << "no bar drawn: " << run.err();
  // Held still while the terminal changes, so that the change comes before
  // the end of the run.
  run.signal(SIGSTOP);
  run.resizeTerminal(40);
  run.signal(SIGWINCH);
  run.signal(SIGCONT);
  const CliOutcome outcome = run.finish();
  EXPECT_EQ(outcome.status, 0);

  const std::vector<std::string> lines = barLines(outcome.err);
  ASSERT_FALSE(lines.empty());
  EXPECT_GE(lines.front().size(), 40u) << "drawn for the wide terminal first: " << lines.front();
  EXPECT_LT(lines.back().size(), 40u) << lines.back();
  EXPECT_NE(lines.back().find("100.00 %"), std::string::npos) << lines.back();
}

}  // namespace
}  // namespace quillmere::test
