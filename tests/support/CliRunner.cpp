#include "CliRunner.h"

#include "support/ChildSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace quillmere::test {

namespace {

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + " failed");
}

// Arguments and environment of the program, made before fork so that the
// child only calls what is safe after it.
struct ChildArgs {
  std::string program = QUILLMERE_CLI_PATH;
  std::vector<std::string> args;
  std::vector<std::string> environment;
  std::vector<char*> argv;
  std::vector<char*> envp;

  explicit ChildArgs(const CliCall& call) : args(call.args) {
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text = *entry;
      const std::string name = text.substr(0, text.find('='));
      bool replaced = false;
      // Values from the call win: an inherited entry of the same name is dropped here and the
      // call's own entry is appended below.
      for (const auto& [setName, value] : call.environment) replaced |= setName == name;
      if (!replaced) environment.push_back(text);
    }
    for (const auto& [name, value] : call.environment) environment.push_back(name + "=" + value);
    // These pointers refer into the strings above, so they are taken only once the vectors are
    // complete; a later push_back could move the strings. execve needs the null pointer at the end
    // of both arrays.
    argv.push_back(program.data());
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
  }
};

[[noreturn]] void runChild(const CliCall& call, ChildArgs& child, int in, int out, int err) {
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  if (!call.cwd.empty() && chdir(call.cwd.c_str()) != 0) _exit(127);
  resetStopSignalsForChild();
  execve(child.program.c_str(), child.argv.data(), child.envp.data());
  _exit(127);
}

// Feeds the input and drains both outputs at once, so no pipe fills up.
void pump(int in, int out, int err, const std::string& input, CliResult& result) {
  std::size_t sent = 0;
  if (input.empty()) {
    close(in);
    in = -1;
  }
  while (out >= 0 || err >= 0) {
    pollfd fds[3];
    int n = 0;
    int inSlot = -1, outSlot = -1, errSlot = -1;
    if (in >= 0) fds[inSlot = n++] = {in, POLLOUT, 0};
    if (out >= 0) fds[outSlot = n++] = {out, POLLIN, 0};
    if (err >= 0) fds[errSlot = n++] = {err, POLLIN, 0};
    if (poll(fds, static_cast<nfds_t>(n), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    if (inSlot >= 0 && fds[inSlot].revents) {
      const ssize_t w = write(in, input.data() + sent, input.size() - sent);
      if (w > 0) sent += static_cast<std::size_t>(w);
      if (w < 0 || sent == input.size()) {
        close(in);
        in = -1;
      }
    }
    char buffer[65536];
    auto drain = [&](int slot, int& fd, std::string& into) {
      if (slot < 0 || !fds[slot].revents) return;
      const ssize_t r = read(fd, buffer, sizeof buffer);
      if (r > 0) {
        into.append(buffer, static_cast<std::size_t>(r));
      } else if (r == 0 || errno != EINTR) {  // EIO: the pty's last user left
        close(fd);
        fd = -1;
      }
    };
    drain(outSlot, out, result.out);
    drain(errSlot, err, result.err);
  }
  if (in >= 0) close(in);
}

}  // namespace

CliResult runCli(const CliCall& call) {
  signal(SIGPIPE, SIG_IGN);  // the program may end before reading its input
  int inPipe[2], outPipe[2], errPipe[2];
  check(pipe2(inPipe, O_CLOEXEC) == 0, "pipe");
  check(pipe2(outPipe, O_CLOEXEC) == 0, "pipe");
  int errRead = -1, errWrite = -1;
  if (call.errIsTerminal) {
    winsize size{};
    size.ws_row = 24;
    size.ws_col = call.terminalColumns;
    check(openpty(&errRead, &errWrite, nullptr, nullptr, &size) == 0, "openpty");
    fcntl(errRead, F_SETFD, FD_CLOEXEC);
    fcntl(errWrite, F_SETFD, FD_CLOEXEC);
  } else {
    check(pipe2(errPipe, O_CLOEXEC) == 0, "pipe");
    errRead = errPipe[0];
    errWrite = errPipe[1];
  }
  if (call.closeOut) {
    close(outPipe[0]);
    outPipe[0] = -1;
  }

  ChildArgs child(call);
  const pid_t pid = fork();
  check(pid >= 0, "fork");
  if (pid == 0) runChild(call, child, inPipe[0], outPipe[1], errWrite);
  close(inPipe[0]);
  close(outPipe[1]);
  close(errWrite);
  fcntl(inPipe[1], F_SETFL, O_NONBLOCK);

  CliResult result;
  pump(inPipe[1], outPipe[0], errRead, call.input, result);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

CliResult runCli(const std::vector<std::string>& args, const std::string& cwd) {
  CliCall call;
  call.args = args;
  call.cwd = cwd;
  return runCli(call);
}

std::vector<std::string> barLines(const std::string& err) {
  const std::string erase = "\r\x1b[K";
  std::vector<std::string> lines;
  for (std::size_t at = err.find(erase); at != std::string::npos;) {
    const std::size_t start = at + erase.size();
    at = err.find(erase, start);
    const std::string line = err.substr(start, at == std::string::npos ? at : at - start);
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace quillmere::test
