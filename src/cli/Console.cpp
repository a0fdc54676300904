#include "cli/Console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cli/ShownName.h"
#include "cli/SignalWatch.h"
#include "core/batch/FileDescriptor.h"

namespace quillmere::cli {

namespace {

bool CanRedrawLines() {
  const char* term = std::getenv("TERM");
  return ::isatty(STDERR_FILENO) && !(term != nullptr && std::strcmp(term, "dumb") == 0);
}

int TerminalColumns() {
  constexpr int kUnknown = 80;  // a terminal that does not tell its size
  winsize size{};
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return kUnknown;
  return size.ws_col;
}

}  // namespace

Console::Console(bool wantProgress) : showProgress_(wantProgress && CanRedrawLines()) {
  if (showProgress_) {
    resizesSeen_ = SignalWatch::Resizes();
    columns_ = TerminalColumns();
  }
}

bool Console::Out(std::string_view text) {
  std::lock_guard lock(mutex_);
  if (outClosed_) return false;
  EraseBar();
  const int error = WriteAll(STDOUT_FILENO, text).value();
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
  if (auto text = bar_.Update(current, total, Columns(), ProgressBar::Clock::now())) {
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

int Console::Columns() {
  const unsigned resizes = SignalWatch::Resizes();
  if (resizes != resizesSeen_) {
    resizesSeen_ = resizes;
    columns_ = TerminalColumns();
  }
  return columns_;
}

void Console::EraseBar() {
  const std::string erase = bar_.Erase();
  if (!erase.empty()) WriteAll(STDERR_FILENO, erase);
}

}  // namespace quillmere::cli
