#include "core/batch/BackupName.h"

#include <dirent.h>
#include <fcntl.h>

#include <charconv>
#include <cstdint>

#include "core/batch/PathAt.h"
#include "core/batch/SearchFiles.h"

namespace quillmere {

namespace {

// The highest N of the entries named base.~N~ in folder; 0 when there is none.
std::uint64_t highestNumber(const std::string& folder, const std::string& base) {
  // Opened relative to the folders above it, at any depth.
  std::error_code error;
  FileDescriptor fd = openFolder(folder, O_RDONLY, error);
  DIR* dir = error ? nullptr : ::fdopendir(fd.get());
  if (dir == nullptr) return 0;
  fd.release();
  const std::string start = base + ".~";
  std::uint64_t highest = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() < start.size() + 2 || !name.starts_with(start) || !name.ends_with('~')) {
      continue;
    }
    const std::string_view digits = name.substr(start.size(), name.size() - start.size() - 1);
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error == std::errc() && end == digits.data() + digits.size() && digits.front() != '0' &&
        n > highest) {
      highest = n;
    }
  }
  ::closedir(dir);
  return highest;
}

}  // namespace

std::string backupName(const std::string& file, BackupControl control, const std::string& suffix) {
  if (control != BackupControl::Numbered && control != BackupControl::Existing) {
    return file + suffix;
  }
  const std::size_t slash = file.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
  const std::uint64_t highest = highestNumber(folder, base);
  if (control == BackupControl::Existing && highest == 0) return file + suffix;
  return file + ".~" + std::to_string(highest + 1) + "~";
}

std::optional<BackupSuffixProblem> checkBackupSuffix(
    const std::string& suffix, const std::vector<std::string>& pageExtensions) {
  if (suffix.empty()) return BackupSuffixProblem::Empty;
  if (suffix.find('/') != std::string::npos) return BackupSuffixProblem::Slash;
  for (const std::string& ending : pageExtensions) {
    if (hasExtension("x." + ending + suffix, pageExtensions))
      return BackupSuffixProblem::NamedLikePage;
  }
  return std::nullopt;
}

}  // namespace quillmere
