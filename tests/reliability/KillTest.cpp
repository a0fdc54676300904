// quillmere-cli killed with SIGKILL at random moments of a run over a few
// thousand pages: no page may ever be truncated or lost, a rerun finishes the
// job, and the temporary files a kill leaves behind are never taken for pages.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "GeneratedSite.h"
#include "core/batch/AtomicFile.h"
#include "core/text/CleaningPasses.h"
#include "support/TempTree.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kPages = 3000;
constexpr int kWantedKills = 24;
constexpr int kKillsPerRound = 3;
constexpr int kLeastKills = 6;  // also on a slow machine, past the time budget
constexpr int kMostRounds = 40;
constexpr auto kTimeBudget = std::chrono::seconds(60);

bool moreRounds(int round, int kills, int wanted, Clock::time_point deadline) {
  if (round >= kMostRounds || kills >= wanted) return false;
  return kills < kLeastKills || Clock::now() < deadline;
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

// One round: a fresh set of pages, runs killed a few times, then a rerun.
void killRound(const std::vector<std::string>& args, const fs::path& watched,
               const GeneratedSite& site, const std::map<std::string, std::string>& cleaned,
               bool inPlace, int kills, Clock::duration runTime, std::mt19937& rng,
               Figures& figures) {
  std::uniform_int_distribution<long long> delay(
      0, std::chrono::duration_cast<std::chrono::microseconds>(runTime).count());
  for (int k = 0; k < kills; ++k) {
    RunningCli run(cliLaunch(args));
    std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
    ++figures.attempts;
    const bool killed = run.kill();
    if (killed) ++figures.kills;
    if (!fs::exists(watched)) continue;  // killed before its first folder
    expectEveryPageWhole(readTree(watched), site, cleaned, inPlace, figures,
                         "after kill " + std::to_string(figures.attempts));
    if (!killed || ::testing::Test::HasFailure()) break;
  }

  const std::map<std::string, std::string> leftBehind =
      fs::exists(watched) ? readTree(watched).temps : std::map<std::string, std::string>{};
  figures.tempsLeft += leftBehind.size();
  std::vector<std::string> rerunArgs = args;
  rerunArgs.insert(rerunArgs.begin(), "-v");
  const CliOutcome rerun = runCliChecked(cliLaunch(rerunArgs));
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
  TempTree tree;
  const fs::path root = tree.path("site");
  const GeneratedSite site = makeGeneratedSite(kPages, 20261222);
  writeSite(root, site);

  // A run to its end: the figure for the kill moments, and the rules of a
  // normal run.
  const auto start = Clock::now();
  const CliOutcome normal = runCliChecked(cliLaunch({"-i", "-r", "-q", root.string()}));
  const Clock::duration runTime = Clock::now() - start;
  ASSERT_EQ(normal.status, 0) << normal.err;
  const TreeState done = readTree(root);
  ASSERT_EQ(done.pages, site.cleaned);
  EXPECT_TRUE(done.temps.empty()) << "a normal run left " << done.temps.begin()->first;

  std::mt19937 rng(7);
  Figures figures;
  const auto deadline = Clock::now() + kTimeBudget;
  for (int round = 0; moreRounds(round, figures.kills, kWantedKills, deadline); ++round) {
    writeSite(root, site);
    removeTemps(root);
    // Every other round with one job, the rest with one per processor.
    std::vector<std::string> args{"-i", "-r", "-q", root.string()};
    if (round % 2 == 1) args.insert(args.begin(), {"-j", "1"});
    killRound(args, root, site, site.cleaned, true, kKillsPerRound, runTime, rng, figures);
    if (HasFailure()) break;
  }
  report("in place", figures);
  EXPECT_GE(figures.kills, kLeastKills) << "too few kills landed during a run";
}

// Into a destination, an interrupted run may leave pages unwritten, but never
// a page that is cut short.
TEST(KillTest, RunIntoDestinationLeavesNoPartialPage) {
  TempTree tree;
  const fs::path root = tree.path("site");
  const fs::path out = tree.path("out");
  // Many large pages, so that kills often land in the middle of a write.
  const GeneratedSite site = makeGeneratedSite(kPages / 3, 99, 25);
  writeSite(root, site);
  std::map<std::string, std::string> cleaned;
  for (const auto& [name, bytes] : site.original) {
    std::string page = bytes;
    cleanPage(page, RemoveSettings{RemoveKinds{}, LineBreakMode::Keep});
    cleaned[name] = page;
  }
  const std::vector<std::string> args{"-r", "-q",         "-s",         "parent",
                                      "-o", out.string(), root.string()};

  const auto start = Clock::now();
  const CliOutcome normal = runCliChecked(cliLaunch(args));
  const Clock::duration runTime = Clock::now() - start;
  ASSERT_EQ(normal.status, 0) << normal.err;

  std::mt19937 rng(11);
  Figures figures;
  const auto deadline = Clock::now() + kTimeBudget / 2;
  for (int round = 0; moreRounds(round, figures.kills, kWantedKills / 2, deadline); ++round) {
    fs::remove_all(out);
    // One kill per fresh destination: pages written there for the first time
    // are the ones at risk.
    killRound(args, out / "site", site, cleaned, false, 1, runTime, rng, figures);
    if (HasFailure()) break;
  }
  report("into a destination", figures);
  EXPECT_GE(figures.kills, kLeastKills) << "too few kills landed during a run";
}

}  // namespace
}  // namespace quillmere::test
