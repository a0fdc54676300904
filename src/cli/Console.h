#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "cli/ProgressBar.h"

namespace quillmere::cli {

// The program's standard output and standard error, and the progress bar on
// standard error. Safe to use from several threads.
class Console {
 public:
  // The bar is shown only when asked for and standard error is a terminal
  // that can redraw a line (not TERM=dumb).
  explicit Console(bool wantProgress);

  // Writes to standard output. False once standard output has failed; a
  // reader that went away (broken pipe) is not an error to report.
  bool out(std::string_view text);
  // One message line on standard error, "quillmere-cli: " in front; control
  // bytes of the names in it are shown escaped (see ShownName).
  void error(std::string_view message);
  // Raw text on standard error (the summary in filter mode).
  void errText(std::string_view text);

  void progress(std::int64_t current, std::int64_t total);
  void endProgress();

  bool outClosed() const;
  // Why writing standard output failed, other than a broken pipe; empty if not.
  std::string outError() const;

 private:
  void eraseBar();
  int columns();

  mutable std::mutex m_mutex;
  bool m_showProgress;
  ProgressBar m_bar;
  int m_columns = 0;
  unsigned m_resizesSeen = 0;
  bool m_outClosed = false;
  std::string m_outError;
};

}  // namespace quillmere::cli
