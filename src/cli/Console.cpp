#include "cli/Console.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/ShownName.h"

namespace quillmere::cli {

int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

Console::Console(bool wantProgress) : showProgress_(wantProgress && ::isatty(STDERR_FILENO)) {}

bool Console::Out(std::string_view text) {
  std::lock_guard lock(mutex_);
  if (outClosed_) return false;
  EraseBar();
  const int error = WriteAll(STDOUT_FILENO, text);
  if (error == 0) return true;
  outClosed_ = true;
  if (error != EPIPE) outError_ = std::strerror(error);
  return false;
}

void Console::Error(std::string_view message) {
  std::lock_guard lock(mutex_);
  EraseBar();
  std::string line = "quillmere-cli: ";
  line += ShownName(message);
  line += '\n';
  WriteAll(STDERR_FILENO, line);
}

void Console::ErrText(std::string_view text) {
  std::lock_guard lock(mutex_);
  EraseBar();
  WriteAll(STDERR_FILENO, text);
}

void Console::Progress(std::int64_t current, std::int64_t total) {
  if (!showProgress_) return;
  std::lock_guard lock(mutex_);
  if (auto text = bar_.Update(current, total, ProgressBar::Clock::now())) {
    WriteAll(STDERR_FILENO, *text);
  }
}

void Console::EndProgress() {
  std::lock_guard lock(mutex_);
  EraseBar();
}

bool Console::OutClosed() const {
  std::lock_guard lock(mutex_);
  return outClosed_;
}

std::string Console::OutError() const {
  std::lock_guard lock(mutex_);
  return outError_;
}

void Console::EraseBar() {
  const std::string erase = bar_.Erase();
  if (!erase.empty()) WriteAll(STDERR_FILENO, erase);
}

}  // namespace quillmere::cli
