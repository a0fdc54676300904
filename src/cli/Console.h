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
  bool Out(std::string_view text);
  // One message line on standard error, "quillmere-cli: " in front; control
  // bytes of the names in it are shown escaped (see ShownName).
  void Error(std::string_view message);
  // Raw text on standard error (the summary in filter mode).
  void ErrText(std::string_view text);

  void Progress(std::int64_t current, std::int64_t total);
  void EndProgress();

  bool OutClosed() const;
  // Why writing standard output failed, other than a broken pipe; empty if not.
  std::string OutError() const;

 private:
  void EraseBar();
  int Columns();

  mutable std::mutex mutex_;
  bool showProgress_;
  ProgressBar bar_;
  int columns_ = 0;
  unsigned resizesSeen_ = 0;
  bool outClosed_ = false;
  std::string outError_;
};

}  // namespace quillmere::cli
