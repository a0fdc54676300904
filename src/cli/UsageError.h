#pragma once

#include <stdexcept>

namespace quillmere::cli {

// A command line that cannot run; its message is one line for the user.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace quillmere::cli
