/*
 * Asks /proc for the path of the running program, with a fixed name as the fallback.
 */
#include "settings/ExecutablePath.h"

#include <filesystem>
#include <system_error>

namespace quillmere {

std::string runningExecutablePath() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("quillmere") : self.string();
}

}  // namespace quillmere
