// quillmere-cli interrupted with Ctrl-C (SIGINT) in the middle of a run over
// generated pages, with one job and with several: the pages changed on disk
// are exactly the pages of the -v lines, and the summary is their sum.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "GeneratedSite.h"
#include "core/text/CleaningPasses.h"
#include "support/ChildSignals.h"
#include "support/TempTree.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

struct Interrupted {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
};

// Starts the program in cwd with its standard output a pipe, sends SIGINT once
// it has written `lines` lines and waits for its end. The pipe holds a page of
// bytes: while the test reads nothing more, the program waits on its output,
// so the signal comes in the middle of a long run on any machine.
Interrupted runAndInterrupt(const std::vector<std::string>& args, const std::string& cwd,
                            std::size_t lines) {
  // Made before fork, so that the child only calls what is safe after it.
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  int output[2];
  if (null < 0 || ::pipe2(output, O_CLOEXEC) != 0)
    throw std::runtime_error("cannot open the outputs");
  (void)::fcntl(output[1], F_SETPIPE_SZ, 4096);
  std::vector<std::string> copy = args;
  std::string program = QUILLMERE_CLI_PATH;
  std::vector<char*> argv{program.data()};
  for (std::string& arg : copy) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (::chdir(cwd.c_str()) != 0) _exit(127);
    ::dup2(null, STDIN_FILENO);
    ::dup2(output[1], STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    resetStopSignalsForChild();
    ::execv(program.c_str(), argv.data());
    _exit(127);
  }
  ::close(null);
  ::close(output[1]);
  Interrupted result;
  // A line can only come from the program itself, so the signal never
  // reaches the child before its exec.
  bool sent = lines == 0;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(output[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    result.out.append(buffer, static_cast<std::size_t>(got));
    if (!sent &&
        static_cast<std::size_t>(std::count(result.out.begin(), result.out.end(), '\n')) >= lines) {
      ::kill(pid, SIGINT);
      sent = true;
    }
  }
  ::close(output[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

struct Counts {
  long long scripts = 0, iframes = 0, comments = 0;
  bool operator==(const Counts&) const = default;
};

// "Script removed: 1; IFrame removed: 2; Comment removed: 3"
bool parseCounts(const std::string& text, Counts& counts) {
  return std::sscanf(text.c_str(),
                     "Script removed: %lld; IFrame removed: %lld; Comment removed: %lld",
                     &counts.scripts, &counts.iframes, &counts.comments) == 3;
}

// "3 pages: 2 cleaned, 1 unchanged, 0 failed; Script removed: 1; ..."
bool parseSummary(const std::string& line, std::size_t& pages, Counts& counts) {
  unsigned long total = 0, cleaned = 0, unchanged = 0, failed = 0;
  int used = 0;
  if (std::sscanf(line.c_str(), "%lu page%*[s]: %lu cleaned, %lu unchanged, %lu failed; %n", &total,
                  &cleaned, &unchanged, &failed, &used) != 4 &&
      std::sscanf(line.c_str(), "%lu page: %lu cleaned, %lu unchanged, %lu failed; %n", &total,
                  &cleaned, &unchanged, &failed, &used) != 4) {
    return false;
  }
  EXPECT_EQ(total, cleaned + unchanged + failed) << line;
  pages = total;
  return used > 0 && parseCounts(line.substr(static_cast<std::size_t>(used)), counts);
}

struct Listing {
  std::map<std::string, Counts> pages;  // by relative name, from the -v lines
  std::optional<Counts> summary;
  std::size_t summaryPages = 0;
};

Listing parseListing(const std::string& out, const std::string& prefix) {
  Listing listing;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    Counts counts;
    const std::size_t colon = line.find(": Script removed: ");
    if (colon != std::string::npos && parseCounts(line.substr(colon + 2), counts)) {
      // "site/a.htm -> out/site/a.htm: ..." into a folder, "site/a.htm: ..." in place.
      std::string name = line.substr(0, std::min(colon, line.find(" -> ")));
      if (name.starts_with(prefix)) name.erase(0, prefix.size());
      EXPECT_TRUE(listing.pages.emplace(name, counts).second) << "listed twice: " << name;
    } else if (parseSummary(line, listing.summaryPages, counts)) {
      listing.summary = counts;
    } else {
      ADD_FAILURE() << "not a line of the listing: " << line;
    }
  }
  return listing;
}

// What one interrupted round showed.
enum class Round { TooEarly, Partial, TooLate };

// Runs, interrupts and checks one round. inPlace: the pages changed are those
// whose bytes differ from the original; into a folder, those written there.
Round checkRound(const TempTree& tree, const GeneratedSite& site, bool inPlace, unsigned jobs,
                 std::size_t lines) {
  writeSite(tree.path("site"), site);
  fs::remove_all(tree.path("out"));
  std::vector<std::string> args = {"-v", "-r", "-j", std::to_string(jobs)};
  if (inPlace) {
    args.push_back("-i");
  } else {
    args.insert(args.end(), {"-o", "out", "-s", "parent"});
  }
  args.push_back("site");
  const Interrupted run = runAndInterrupt(args, tree.root(), lines);

  std::set<std::string> changed;
  for (const auto& [name, original] : site.original) {
    const std::string path = inPlace ? tree.path("site/" + name) : tree.path("out/site/" + name);
    std::error_code ec;
    if (!fs::exists(path, ec)) continue;
    const std::string bytes = TempTree::readFile(path);
    if (inPlace ? bytes != original : true) changed.insert(name);
  }
  const Listing listing = parseListing(run.out, "site/");  // the folder as given
  if (run.status == 0) return Round::TooLate;
  EXPECT_EQ(run.status, 130) << "not ended by the interrupt";
  if (listing.pages.empty() && changed.empty()) return Round::TooEarly;

  // In place a listed page from which nothing was removed is left alone.
  std::set<std::string> listed;
  Counts sum;
  for (const auto& [name, counts] : listing.pages) {
    sum.scripts += counts.scripts;
    sum.iframes += counts.iframes;
    sum.comments += counts.comments;
    if (!inPlace || site.cleaned.at(name) != site.original.at(name)) listed.insert(name);
  }
  EXPECT_EQ(listed, changed) << "pages changed on disk and pages listed differ";
  EXPECT_TRUE(listing.summary.has_value()) << "no summary";
  if (listing.summary) {
    EXPECT_EQ(*listing.summary, sum) << "the summary is not the sum of the lines";
    EXPECT_EQ(listing.summaryPages, listing.pages.size()) << "the summary counts other pages";
  }
  for (const std::string& name : changed) {
    const std::string path = inPlace ? tree.path("site/" + name) : tree.path("out/site/" + name);
    // Into a folder every page is written, also one that loses nothing.
    std::string want = site.original.at(name);
    cleanPage(want,
              RemoveSettings{RemoveKinds{}, LineBreakMode::Keep});  // as quillmere-cli writes them
    EXPECT_EQ(TempTree::readFile(path), inPlace ? site.cleaned.at(name) : want)
        << name << " is not cleaned whole";
  }
  return listing.pages.size() < site.original.size() ? Round::Partial : Round::TooLate;
}

// Interrupts after the first page's line, after a tenth of the pages and
// after half of them: each round ends in the middle of the run.
void interruptMidRun(bool inPlace, unsigned jobs) {
  TempTree tree;
  const GeneratedSite site = makeGeneratedSite(2000, 4242 + jobs, 5);
  for (const std::size_t lines : {std::size_t{1}, std::size_t{200}, std::size_t{1000}}) {
    SCOPED_TRACE(lines);
    EXPECT_EQ(checkRound(tree, site, inPlace, jobs, lines), Round::Partial)
        << "the interrupt did not end the run in its middle";
  }
}

TEST(InterruptTest, InPlaceOneJob) {
  interruptMidRun(true, 1);
}
TEST(InterruptTest, InPlaceSeveralJobs) {
  interruptMidRun(true, 15);
}
TEST(InterruptTest, IntoFolderOneJob) {
  interruptMidRun(false, 1);
}
TEST(InterruptTest, IntoFolderSeveralJobs) {
  interruptMidRun(false, 15);
}

}  // namespace
}  // namespace quillmere::test
