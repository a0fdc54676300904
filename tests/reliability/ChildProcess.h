#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace quillmere::test {

// How the built quillmere-cli is started for a reliability test.
struct CliLaunch {
  std::vector<std::string> args;
  std::string cwd;                       // working folder; empty: the test's own
  bool unprivileged = false;             // when run as root, drop to the user nobody first
  long long fileSizeLimit = -1;          // bytes a file may grow to (writes past it fail), -1: none
  long long addressSpaceLimit = -1;      // bytes of address space (RLIMIT_AS), -1: none
  int timeoutSeconds = 120;              // then it is killed and counted as hung
  int outPipeBytes = 0;                  // WatchedCli: what its output pipe holds, 0: the default
  std::vector<std::string> environment;  // NAME=value, beside the test's own
};

inline CliLaunch cliLaunch(std::vector<std::string> args) {
  CliLaunch launch;
  launch.args = std::move(args);
  return launch;
}

// The smallest pipe a system gives (it rounds up to its page size).
constexpr int kOnePagePipe = 4096;

// For a WatchedCli whose standard output is a pipe of one page: once the test
// stops reading, the program waits at its next write, so what the test does
// then comes in the middle of a long run on any machine.
inline CliLaunch cliLaunchHeldAtOutput(std::vector<std::string> args) {
  CliLaunch launch = cliLaunch(std::move(args));
  launch.outPipeBytes = kOnePagePipe;
  return launch;
}

struct CliOutcome {
  int status = -1;  // exit status, or 128 + signal
  bool hung = false;
  std::string out;
  std::string err;
};

// Runs the program to its end (or its timeout), collecting both outputs.
CliOutcome runCliChecked(const CliLaunch& launch);

// A run that the test ends itself: outputs go nowhere.
class RunningCli {
 public:
  explicit RunningCli(const CliLaunch& launch);
  ~RunningCli();
  RunningCli(const RunningCli&) = delete;
  RunningCli& operator=(const RunningCli&) = delete;

  // SIGKILL, then waits. Returns true when the signal ended the program, false
  // when it had already finished on its own.
  bool kill();
  int wait();  // exit status, or 128 + signal

 private:
  pid_t m_pid = -1;
  int m_status = -1;
};

// A run that the test watches as it goes: its outputs are read as they come,
// and the test may signal it or stop reading its standard output at any time.
class WatchedCli {
 public:
  // terminalColumns > 0: standard error is a terminal of that width.
  explicit WatchedCli(const CliLaunch& launch, unsigned short terminalColumns = 0);
  ~WatchedCli();  // kills the program if it still runs
  WatchedCli(const WatchedCli&) = delete;
  WatchedCli& operator=(const WatchedCli&) = delete;

  void signal(int signal);
  // Reads until standard output holds at least `lines` lines, or standard
  // error holds `text`. False when the program ended first or time ran out.
  bool waitForLines(std::size_t lines, int timeoutMs = 60000);
  bool waitForErr(const std::string& text, int timeoutMs = 60000);
  // The reader of standard output goes away (as `| head` does).
  void closeOut();
  void resizeTerminal(unsigned short columns);
  // Reads both outputs to their end and waits for the program.
  CliOutcome finish();

  pid_t pid() const { return m_pid; }
  const std::string& out() const { return m_outcome.out; }
  const std::string& err() const { return m_outcome.err; }

 private:
  // Reads what is there within timeoutMs; false once both outputs ended.
  bool readSome(int timeoutMs);

  pid_t m_pid = -1;
  int m_out = -1;
  int m_err = -1;
  CliOutcome m_outcome;
};

// True when this process may drop to another user (it runs as root).
bool canDropPrivileges();
// The user and group ids of nobody.
uid_t nobodyUid();
gid_t nobodyGid();

}  // namespace quillmere::test
