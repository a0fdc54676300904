/*
 * Serialises what several threads write to the two standard streams and keeps the progress bar
 * from mixing with it. Each text output first erases the bar, since both streams may share one
 * terminal, and the next progress call can draw it again. The private helpers take no lock
 * themselves: their callers already hold the mutex, which cannot be locked twice by one thread.
 */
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

bool canRedrawLines() {
  const char* term = std::getenv("TERM");
  // An unset TERM passes; only the value dumb rules out a terminal.
  return ::isatty(STDERR_FILENO) && !(term != nullptr && std::strcmp(term, "dumb") == 0);
}

int terminalColumns() {
  constexpr int kUnknown = 80;  // a terminal that does not tell its size
  winsize size{};
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return kUnknown;
  return size.ws_col;
}

}  // namespace

Console::Console(bool wantProgress) : m_showProgress(wantProgress && canRedrawLines()) {
  if (m_showProgress) {
    // The count is read before the size, so a resize between the two lines is noticed by the next
    // columns() call.
    m_resizesSeen = SignalWatch::resizes();
    m_columns = terminalColumns();
  }
}

bool Console::out(std::string_view text) {
  std::lock_guard lock(m_mutex);
  if (m_outClosed) return false;
  eraseBar();
  const int error = writeAll(STDOUT_FILENO, text).value();
  if (error == 0) return true;
  // The first failure is final: later calls return false without writing. A broken pipe leaves
  // m_outError empty, which is how callers tell a departed reader from a real error.
  m_outClosed = true;
  if (error != EPIPE) m_outError = std::strerror(error);
  return false;
}

void Console::error(std::string_view message) {
  std::lock_guard lock(m_mutex);
  eraseBar();
  std::string line = "quillmere-cli: ";
  line += shownName(message);
  line += '\n';
  writeAll(STDERR_FILENO, line);
}

void Console::errText(std::string_view text) {
  std::lock_guard lock(m_mutex);
  eraseBar();
  writeAll(STDERR_FILENO, text);
}

void Console::progress(std::int64_t current, std::int64_t total) {
  if (!m_showProgress) return;
  std::lock_guard lock(m_mutex);
  if (auto text = m_bar.update(current, total, columns(), ProgressBar::Clock::now())) {
    writeAll(STDERR_FILENO, *text);
  }
}

void Console::endProgress() {
  std::lock_guard lock(m_mutex);
  eraseBar();
}

bool Console::outClosed() const {
  std::lock_guard lock(m_mutex);
  return m_outClosed;
}

std::string Console::outError() const {
  std::lock_guard lock(m_mutex);
  return m_outError;
}

int Console::columns() {
  // The terminal is asked for its width again only when the resize count has moved, which spares
  // an ioctl on each progress step.
  const unsigned resizes = SignalWatch::resizes();
  if (resizes != m_resizesSeen) {
    m_resizesSeen = resizes;
    m_columns = terminalColumns();
  }
  return m_columns;
}

void Console::eraseBar() {
  const std::string erase = m_bar.erase();
  if (!erase.empty()) writeAll(STDERR_FILENO, erase);
}

}  // namespace quillmere::cli
