#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace quillmere::test {

// How the built quillmere-cli is started for a reliability test.
struct CliLaunch {
  std::vector<std::string> args;
  std::string cwd;               // working folder; empty: the test's own
  bool unprivileged = false;     // when run as root, drop to the user nobody first
  long long fileSizeLimit = -1;  // bytes a file may grow to (writes past it fail), -1: none
  int timeoutSeconds = 120;      // then it is killed and counted as hung
};

inline CliLaunch Launch(std::vector<std::string> args) {
  CliLaunch launch;
  launch.args = std::move(args);
  return launch;
}

struct CliOutcome {
  int status = -1;  // exit status, or 128 + signal
  bool hung = false;
  std::string out;
  std::string err;
};

// Runs the program to its end (or its timeout), collecting both outputs.
CliOutcome RunCliChecked(const CliLaunch& launch);

// A run that the test ends itself: outputs go nowhere.
class RunningCli {
 public:
  explicit RunningCli(const CliLaunch& launch);
  ~RunningCli();
  RunningCli(const RunningCli&) = delete;
  RunningCli& operator=(const RunningCli&) = delete;

  // SIGKILL, then waits. Returns true when the signal ended the program, false
  // when it had already finished on its own.
  bool Kill();
  int Wait();  // exit status, or 128 + signal

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

// True when this process may drop to another user (it runs as root).
bool CanDropPrivileges();
// The user and group ids of nobody.
uid_t NobodyUid();
gid_t NobodyGid();

}  // namespace quillmere::test
