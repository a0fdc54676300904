/*
 * Launches the command-line program as a child and collects its output and exit status in three
 * ways: one blocking run with a deadline, a silent background run, and a run whose streams are
 * read step by step. All of them go through start, which prepares everything before fork, and
 * waitFor, which reaps the child. The parent closes its copies of the write ends right after the
 * start, since otherwise end of output would never be seen. A process id of -1 and a descriptor of
 * -1 mark what is already reaped or closed.
 */
#include "ChildProcess.h"

#include "support/ChildSignals.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace quillmere::test {

namespace {

// Reports errno, so it has to follow the failed call directly.
void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + " failed: " + std::strerror(errno));
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void exec(const CliLaunch& launch, std::vector<char*>& argv, std::vector<char*>& envp,
                       int out, int err) {
  // A negative out or err sends that stream to /dev/null. The copies made by dup2 don't inherit
  // close-on-exec, so they survive execve while the original pipe ends vanish.
  const int devNull = ::open("/dev/null", O_RDWR);
  ::dup2(devNull, STDIN_FILENO);
  ::dup2(out >= 0 ? out : devNull, STDOUT_FILENO);
  ::dup2(err >= 0 ? err : devNull, STDERR_FILENO);
  // Done before privileges are dropped, so the folder need not be reachable for the unprivileged
  // user. Status 126 means that the preparation failed, 127 that execve did.
  if (!launch.cwd.empty() && ::chdir(launch.cwd.c_str()) != 0) ::_exit(126);
  if (launch.unprivileged && ::geteuid() == 0) {
    // The user id goes last: once it is changed, the process may no longer change its groups.
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobodyGid()) != 0 || ::setuid(nobodyUid()) != 0) {
      ::_exit(126);
    }
  }
  // A negative value means no limit, so 0 is a real limit. Resource limits carry over execve and
  // thus bind the program itself.
  if (launch.addressSpaceLimit >= 0) {
    const rlimit limit{static_cast<rlim_t>(launch.addressSpaceLimit),
                       static_cast<rlim_t>(launch.addressSpaceLimit)};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
  }
  if (launch.fileSizeLimit >= 0) {
    // Ignored, SIGXFSZ turns a write past the limit into an EFBIG failure.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(launch.fileSizeLimit),
                       static_cast<rlim_t>(launch.fileSizeLimit)};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
  resetStopSignalsForChild();
  ::execve(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

pid_t start(const CliLaunch& launch, int out, int err) {
  // Built before fork, so the child need not allocate.
  static std::string program = QUILLMERE_CLI_PATH;
  // Called for their side effect: the ids are cached now, so the child reads a stored value and
  // doesn't search the user database after fork.
  if (launch.unprivileged) {
    nobodyUid();
    nobodyGid();
  }
  // argv needs writable strings, so the arguments are copied; the copies must stay unchanged while
  // argv points into them.
  std::vector<std::string> args = launch.args;
  std::vector<char*> argv{program.data()};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = launch.environment;
  std::vector<char*> envp;
  for (char** entry = environ; *entry != nullptr; ++entry) envp.push_back(*entry);
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  check(pid >= 0, "fork");
  if (pid == 0) exec(launch, argv, envp, out, err);
  return pid;
}

// Follows the shell's convention: a child ended by SIGKILL (9) gives 128 + 9 = 137.
int statusOf(int raw) {
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

int waitFor(pid_t pid) {
  int raw = 0;
  while (::waitpid(pid, &raw, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return statusOf(raw);
}

}  // namespace

CliOutcome runCliChecked(const CliLaunch& launch) {
  int outPipe[2], errPipe[2];
  // Close-on-exec keeps spare pipe ends out of the program; a write end held open there would
  // delay end of file.
  check(::pipe2(outPipe, O_CLOEXEC) == 0, "pipe");
  check(::pipe2(errPipe, O_CLOEXEC) == 0, "pipe");
  const pid_t pid = start(launch, outPipe[1], errPipe[1]);
  ::close(outPipe[1]);
  ::close(errPipe[1]);

  CliOutcome outcome;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(launch.timeoutSeconds);
  int fds[2] = {outPipe[0], errPipe[0]};
  std::string* into[2] = {&outcome.out, &outcome.err};
  // Both pipes are drained together, because a child blocked on a full stderr pipe would never
  // finish its stdout.
  while (fds[0] >= 0 || fds[1] >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      outcome.hung = true;
      ::kill(pid, SIGKILL);
      break;
    }
    pollfd polled[2];
    nfds_t n = 0;
    int slot[2];
    for (int i = 0; i < 2; ++i) {
      if (fds[i] >= 0) {
        // Closed streams are left out of the poll set, so slot leads from a poll entry back to its
        // stream: with stdout closed, entry 0 is stream 1.
        slot[n] = i;
        polled[n++] = {fds[i], POLLIN, 0};
      }
    }
    const int ready = ::poll(polled, n, static_cast<int>(left.count()));
    // After an interrupted poll, ready is -1, the loop below does nothing, and the remaining time
    // is worked out again.
    if (ready < 0 && errno != EINTR) break;
    for (nfds_t k = 0; k < n && ready > 0; ++k) {
      if (!polled[k].revents) continue;
      const int i = slot[k];
      char buffer[65536];
      const ssize_t got = ::read(fds[i], buffer, sizeof buffer);
      if (got > 0) {
        into[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(fds[i]);
        fds[i] = -1;
      }
    }
  }
  for (int fd : fds) {
    if (fd >= 0) ::close(fd);
  }
  // Also reaps a child killed at the deadline; hung then tells that case from a program killed by
  // someone else.
  outcome.status = waitFor(pid);
  return outcome;
}

RunningCli::RunningCli(const CliLaunch& launch) : m_pid(start(launch, -1, -1)) {}

RunningCli::~RunningCli() {
  if (m_pid > 0) kill();
}

bool RunningCli::kill() {
  if (m_pid <= 0) return false;
  ::kill(m_pid, SIGKILL);
  m_status = waitFor(m_pid);
  m_pid = -1;
  // False if the program had ended before the signal came: until reaped it keeps its id, and its
  // own exit status is what is returned.
  return m_status == 128 + SIGKILL;
}

int RunningCli::wait() {
  // Reaps once; later calls return the stored status.
  if (m_pid > 0) {
    m_status = waitFor(m_pid);
    m_pid = -1;
  }
  return m_status;
}

// With terminalColumns above 0, stderr is a pseudo-terminal of that width and the program sees a
// terminal there; with 0 it is a plain pipe.
WatchedCli::WatchedCli(const CliLaunch& launch, unsigned short terminalColumns) {
  int outPipe[2];
  check(::pipe2(outPipe, O_CLOEXEC) == 0, "pipe");
  // A small pipe holds the program at its next write once the test stops
  // reading.
  if (launch.outPipeBytes > 0) ::fcntl(outPipe[1], F_SETPIPE_SZ, launch.outPipeBytes);
  int errRead = -1, errWrite = -1;
  if (terminalColumns > 0) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = terminalColumns;
    check(::openpty(&errRead, &errWrite, nullptr, nullptr, &size) == 0, "openpty");
    ::fcntl(errRead, F_SETFD, FD_CLOEXEC);
    ::fcntl(errWrite, F_SETFD, FD_CLOEXEC);
  } else {
    int errPipe[2];
    check(::pipe2(errPipe, O_CLOEXEC) == 0, "pipe");
    errRead = errPipe[0];
    errWrite = errPipe[1];
  }
  m_pid = start(launch, outPipe[1], errWrite);
  ::close(outPipe[1]);
  ::close(errWrite);
  m_out = outPipe[0];
  m_err = errRead;
}

WatchedCli::~WatchedCli() {
  if (m_pid > 0) {
    ::kill(m_pid, SIGKILL);
    waitFor(m_pid);
  }
  if (m_out >= 0) ::close(m_out);
  if (m_err >= 0) ::close(m_err);
}

void WatchedCli::signal(int signal) {
  if (m_pid > 0) ::kill(m_pid, signal);
}

// Reads at most one chunk from each ready stream. The result says whether a stream is still open,
// not whether anything arrived, so a timeout also gives true.
bool WatchedCli::readSome(int timeoutMs) {
  pollfd polled[2];
  nfds_t n = 0;
  // Pointers to the members, so that closing a stream below also marks it closed in the object.
  int* fds[2];
  std::string* into[2];
  if (m_out >= 0) {
    fds[n] = &m_out;
    into[n] = &m_outcome.out;
    polled[n++] = {m_out, POLLIN, 0};
  }
  if (m_err >= 0) {
    fds[n] = &m_err;
    into[n] = &m_outcome.err;
    polled[n++] = {m_err, POLLIN, 0};
  }
  if (n == 0) return false;
  const int ready = ::poll(polled, n, timeoutMs);
  for (nfds_t k = 0; k < n && ready > 0; ++k) {
    if (!polled[k].revents) continue;
    char buffer[65536];
    const ssize_t got = ::read(*fds[k], buffer, sizeof buffer);
    if (got > 0) {
      into[k]->append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {  // EIO: the terminal's last user left
      ::close(*fds[k]);
      *fds[k] = -1;
    }
  }
  return m_out >= 0 || m_err >= 0;
}

bool WatchedCli::waitForLines(std::size_t lines, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // Counts from the start of the run, not from this call: waiting for 3 lines after 2 were read
  // needs just one more.
  while (static_cast<std::size_t>(std::count(m_outcome.out.begin(), m_outcome.out.end(), '\n')) <
         lines) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // m_out is tested by itself, since readSome would go on returning true for an open stderr.
    if (left.count() <= 0 || m_out < 0 || !readSome(static_cast<int>(left.count()))) return false;
  }
  return true;
}

bool WatchedCli::waitForErr(const std::string& text, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (m_outcome.err.find(text) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || m_err < 0 || !readSome(static_cast<int>(left.count()))) return false;
  }
  return true;
}

// With the only read end gone, the program's next write to stdout fails or raises SIGPIPE.
void WatchedCli::closeOut() {
  if (m_out >= 0) ::close(m_out);
  m_out = -1;
}

void WatchedCli::resizeTerminal(unsigned short columns) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = columns;
  ::ioctl(m_err, TIOCSWINSZ, &size);
}

// Reads both streams to their end before waiting, so the child can't stall on a full pipe. It has
// no time limit.
CliOutcome WatchedCli::finish() {
  while (readSome(-1)) {
  }
  m_outcome.status = waitFor(m_pid);
  m_pid = -1;
  return m_outcome;
}

bool canDropPrivileges() {
  return ::geteuid() == 0;
}

uid_t nobodyUid() {
  // Looked up once; 65534 serves where the system has no such user.
  static const uid_t uid = [] {
    const passwd* user = ::getpwnam("nobody");
    return user ? user->pw_uid : static_cast<uid_t>(65534);
  }();
  return uid;
}

gid_t nobodyGid() {
  static const gid_t gid = [] {
    const passwd* user = ::getpwnam("nobody");
    return user ? user->pw_gid : static_cast<gid_t>(65534);
  }();
  return gid;
}

}  // namespace quillmere::test
