// quillmere-cli killed with SIGKILL in the middle of runs over a few thousand
// pages: no page may ever be truncated or lost, a rerun finishes the job, and
// the temporary files a kill leaves behind are never taken for pages.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string_view>

#include "ChildProcess.h"
#include "GeneratedSite.h"
#include "core/batch/AtomicFile.h"
#include "core/text/CleaningPasses.h"
#include "support/TempTree.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPages = 3000;
constexpr int kInPlaceRounds = 8;
constexpr int kKillsPerRound = 3;
constexpr int kDestinationRounds = 12;
// The shortest -v line of a page (its name comes before it).
constexpr std::string_view kShortestLine =
    ": Script removed: 0; IFrame removed: 0; Comment removed: 0\n";
constexpr int kHangMs = 300000;  // only a run that hangs takes this long

// The moments of the kills are random but reproducible: the seed is printed,
// and QUILLMERE_KILL_SEED sets another.
unsigned killSeed(unsigned fallback) {
  const char* given = std::getenv("QUILLMERE_KILL_SEED");
  const unsigned seed =
      given != nullptr ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : fallback;
  std::cout << "[ seed     ] " << seed << " (QUILLMERE_KILL_SEED)\n";
  ::testing::Test::RecordProperty("seed", std::to_string(seed));
  return seed;
}

// The last -v line after which a kill still lands before the run's end, or 0
// when the system's smallest pipe holds too much of the run. After the test
// has read `lines` lines the program can have written two pipes' worth more:
// what the test's last read took beyond them, and what the pipe holds.
std::size_t latestKillLine(std::size_t pages) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return 0;
  ::fcntl(ends[1], F_SETPIPE_SZ, kOnePagePipe);
  const int bytes = ::fcntl(ends[1], F_GETPIPE_SZ);
  ::close(ends[0]);
  ::close(ends[1]);
  const std::size_t slack = 2 * static_cast<std::size_t>(bytes) / kShortestLine.size() + 1;
  return bytes > 0 && slack < pages ? pages - slack : 0;
}

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool isTempName(const std::string& name) {
  const std::string prefix = AtomicFile::kTempPrefix, suffix = AtomicFile::kTempSuffix;
  return name.size() > prefix.size() + suffix.size() && name.starts_with(prefix) &&
         name.ends_with(suffix);
}

// Files of a tree by relative path: pages and temporary files apart.
struct TreeState {
  std::map<std::string, std::string> pages;
  std::map<std::string, std::string> temps;
  std::vector<std::string> others;  // anything else: never expected
};

TreeState readTree(const fs::path& root) {
  TreeState state;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_directory()) continue;
    const std::string name = fs::relative(entry.path(), root).string();
    if (!entry.is_regular_file()) {
      state.others.push_back(name);
    } else if (isTempName(entry.path().filename().string())) {
      state.temps[name] = readBytes(entry.path());
    } else {
      state.pages[name] = readBytes(entry.path());
    }
  }
  return state;
}

struct Figures {
  int attempts = 0;
  int kills = 0;
  long long pagesChecked = 0;
  std::size_t tempsLeft = 0;
};

// Every page is whole. In place: still what it was, or exactly cleaned. In a
// destination: exactly cleaned, or not there yet.
void expectEveryPageWhole(const TreeState& state, const GeneratedSite& site,
                          const std::map<std::string, std::string>& cleaned, bool inPlace,
                          Figures& figures, const std::string& when) {
  int reported = 0;
  for (const auto& [name, want] : cleaned) {
    const auto found = state.pages.find(name);
    ++figures.pagesChecked;
    if (found == state.pages.end()) {
      if (inPlace) {
        ADD_FAILURE() << when << ": " << name << " is gone";
        ++reported;
      }
    } else if (found->second != want && !(inPlace && found->second == site.original.at(name))) {
      ADD_FAILURE() << when << ": " << name << " holds " << found->second.size() << " bytes, not "
                    << (inPlace ? "its original " + std::to_string(site.original.at(name).size()) +
                                      " nor its cleaned "
                                : std::string("its cleaned "))
                    << want.size();
      ++reported;
    }
    if (reported >= 5) break;
  }
  if (inPlace) {
    EXPECT_EQ(state.pages.size(), cleaned.size()) << when;
  }
  for (const auto& [name, bytes] : state.pages) {
    EXPECT_TRUE(cleaned.count(name)) << when << ": a file that is no page: " << name;
  }
  EXPECT_TRUE(state.others.empty()) << when << ": " << state.others.front();
}

// One round: runs killed a few times, each once it has listed a random number
// of pages, then a rerun.
void killRound(const std::vector<std::string>& args, const fs::path& watched,
               const GeneratedSite& site, const std::map<std::string, std::string>& cleaned,
               bool inPlace, int kills, std::mt19937& rng, Figures& figures) {
  std::uniform_int_distribution<std::size_t> killLine(1, latestKillLine(cleaned.size()));
  std::vector<std::string> verboseArgs = args;
  verboseArgs.insert(verboseArgs.begin(), "-v");
  // Held at its output once the test stops reading, the run is killed in its
  // middle on any machine.
  const CliLaunch launch = cliLaunchHeldAtOutput(verboseArgs);
  for (int k = 0; k < kills; ++k) {
    const std::size_t line = killLine(rng);
    const std::string when =
        "after kill " + std::to_string(++figures.attempts) + " at line " + std::to_string(line);
    WatchedCli run(launch);
    ASSERT_TRUE(run.waitForLines(line, kHangMs))
        << "the run ended or hung before line " << line << ": " << run.err();
    run.signal(SIGKILL);
    const CliOutcome killed = run.finish();
    ASSERT_EQ(killed.status, 128 + SIGKILL) << when << ": the run did not wait for its reader";
    ++figures.kills;
    ASSERT_TRUE(fs::exists(watched)) << when << ": pages were listed, none written";
    expectEveryPageWhole(readTree(watched), site, cleaned, inPlace, figures, when);
    if (::testing::Test::HasFailure()) return;
  }

  const std::map<std::string, std::string> leftBehind = readTree(watched).temps;
  figures.tempsLeft += leftBehind.size();
  const CliOutcome rerun = runCliChecked(cliLaunch(verboseArgs));
  ASSERT_EQ(rerun.status, 0) << rerun.err;
  EXPECT_EQ(rerun.out.find(AtomicFile::kTempPrefix), std::string::npos)
      << "a temporary file was cleaned";
  const TreeState after = readTree(watched);
  EXPECT_EQ(after.pages, cleaned) << "the rerun did not finish the job";
  // The rerun leaves its own temporary files nowhere and touches none of those
  // the kills left.
  EXPECT_EQ(after.temps, leftBehind);
  figures.pagesChecked += static_cast<long long>(after.pages.size());
}

void removeTemps(const fs::path& root) {
  for (const auto& [name, bytes] : readTree(root).temps) fs::remove(root / name);
}

void report(const char* what, const Figures& f) {
  std::cout << "[ figures  ] " << what << ": " << f.kills << " kills survived (" << f.attempts
            << " attempts), " << f.pagesChecked << " pages checked, " << f.tempsLeft
            << " temporary files left by kills\n";
  ::testing::Test::RecordProperty("kills", f.kills);
  ::testing::Test::RecordProperty("pages_checked", std::to_string(f.pagesChecked));
}

TEST(KillTest, InPlaceRunKeepsEveryPageWhole) {
  if (latestKillLine(kPages) == 0) GTEST_SKIP() << "the smallest pipe holds most of a run's lines";
  TempTree tree;
  const fs::path root = tree.path("site");
  const GeneratedSite site = makeGeneratedSite(kPages, 20261222);
  writeSite(root, site);

  // A run to its end keeps the rules of a normal run.
  const CliOutcome normal = runCliChecked(cliLaunch({"-i", "-r", "-q", root.string()}));
  ASSERT_EQ(normal.status, 0) << normal.err;
  const TreeState done = readTree(root);
  ASSERT_EQ(done.pages, site.cleaned);
  EXPECT_TRUE(done.temps.empty()) << "a normal run left " << done.temps.begin()->first;

  std::mt19937 rng(killSeed(7));
  Figures figures;
  for (int round = 0; round < kInPlaceRounds && !HasFailure(); ++round) {
    writeSite(root, site);
    removeTemps(root);
    // Every other round with one job, the rest with one per processor.
    std::vector<std::string> args{"-i", "-r", root.string()};
    if (round % 2 == 1) args.insert(args.begin(), {"-j", "1"});
    killRound(args, root, site, site.cleaned, true, kKillsPerRound, rng, figures);
  }
  report("in place", figures);
}

// Into a destination, an interrupted run may leave pages unwritten, but never
// a page that is cut short.
TEST(KillTest, RunIntoDestinationLeavesNoPartialPage) {
  // Many large pages, so that kills often land in the middle of a write.
  const std::size_t pages = kPages / 3;
  if (latestKillLine(pages) == 0) GTEST_SKIP() << "the smallest pipe holds most of a run's lines";
  TempTree tree;
  const fs::path root = tree.path("site");
  const fs::path out = tree.path("out");
  const GeneratedSite site = makeGeneratedSite(pages, 99, 25);
  writeSite(root, site);
  std::map<std::string, std::string> cleaned;
  for (const auto& [name, bytes] : site.original) {
    std::string page = bytes;
    cleanPage(page, RemoveSettings{RemoveKinds{}, LineBreakMode::Keep});
    cleaned[name] = page;
  }
  const std::vector<std::string> args{"-r", "-s", "parent", "-o", out.string(), root.string()};

  std::mt19937 rng(killSeed(11));
  Figures figures;
  for (int round = 0; round < kDestinationRounds && !HasFailure(); ++round) {
    fs::remove_all(out);
    // One kill per fresh destination: pages written there for the first time
    // are the ones at risk.
    killRound(args, out / "site", site, cleaned, false, 1, rng, figures);
  }
  report("into a destination", figures);
}

}  // namespace
}  // namespace quillmere::test
