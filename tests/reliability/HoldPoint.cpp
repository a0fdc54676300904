#include "HoldPoint.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace quillmere::test {

namespace {

// A descriptor that becomes readable when the process ends, so a wait for
// the FIFO can also see the program go.
class ProcessEnd {
 public:
  explicit ProcessEnd(pid_t pid) : m_fd(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0))) {
    if (m_fd < 0) throw std::runtime_error("pidfd_open failed");
  }
  ~ProcessEnd() { ::close(m_fd); }
  ProcessEnd(const ProcessEnd&) = delete;
  ProcessEnd& operator=(const ProcessEnd&) = delete;
  int fd() const { return m_fd; }

 private:
  int m_fd;
};

}  // namespace

HoldPoint::HoldPoint(const std::string& folder, const char* variable)
    : m_variable(variable), m_fifo(folder + "/" + variable) {
  if (::mkfifo(m_fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed: " + m_fifo);
}

std::string HoldPoint::environment() const {
  return m_variable + "=" + m_fifo;
}

std::optional<std::string> HoldPoint::waitHeld(pid_t pid) {
  const ProcessEnd end(pid);
  // Not blocking, so that a program that never comes cannot hold the test.
  const int in = ::open(m_fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) throw std::runtime_error("cannot open " + m_fifo);
  std::string note;
  for (;;) {
    pollfd polled[2] = {{in, POLLIN, 0}, {end.fd(), POLLIN, 0}};
    if (::poll(polled, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (polled[0].revents != 0) {
      char buffer[256];
      const ssize_t got = ::read(in, buffer, sizeof buffer);
      if (got > 0) note.append(buffer, static_cast<std::size_t>(got));
      if (!note.empty() && note.back() == '\n') {
        ::close(in);
        note.pop_back();
        return note;
      }
      if (got > 0 || (got < 0 && errno == EAGAIN)) continue;
    }
    if (polled[1].revents != 0) break;
  }
  ::close(in);
  return std::nullopt;
}

bool HoldPoint::release(pid_t pid) {
  const ProcessEnd end(pid);
  for (;;) {
    // Succeeds once the held program has its end of the FIFO open.
    const int out = ::open(m_fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (out >= 0) {
      ::close(out);
      return true;
    }
    if (errno != ENXIO) throw std::runtime_error("cannot open " + m_fifo);
    pollfd polled = {end.fd(), POLLIN, 0};
    if (::poll(&polled, 1, 1) > 0) return false;
  }
}

}  // namespace quillmere::test
