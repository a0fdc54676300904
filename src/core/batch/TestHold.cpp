#include "core/batch/TestHold.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace quillmere {

namespace {

int openRetrying(const char* path, int flags) {
  int fd;
  do fd = ::open(path, flags | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

void TestHold::at(const char* variable, std::string_view note) {
  const char* fifo = std::getenv(variable);
  if (fifo == nullptr || *fifo == '\0') return;
  const std::string line = std::string(note) + "\n";
  // Opening a FIFO waits for the other end: first for the test's reader,
  // then for its writer, whose closing lets this thread go on.
  if (const int out = openRetrying(fifo, O_WRONLY); out >= 0) {
    (void)!::write(out, line.data(), line.size());
    ::close(out);
  }
  if (const int in = openRetrying(fifo, O_RDONLY); in >= 0) {
    char byte;
    for (;;) {
      const ssize_t got = ::read(in, &byte, 1);
      if (got == 0 || (got < 0 && errno != EINTR)) break;
    }
    ::close(in);
  }
}

}  // namespace quillmere
