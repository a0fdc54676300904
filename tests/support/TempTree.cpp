/*
 * Makes a uniquely named folder, resolves relative names against its root, and deletes it on
 * destruction. Writing, reading and the existence check all go through path(), while snapshot()
 * walks the root itself. files() lists a subfolder and fetches the contents through read().
 */
#include "TempTree.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quillmere::test {

namespace fs = std::filesystem;

TempTree::TempTree() {
  // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the real
  // name.
  std::string pattern = (fs::temp_directory_path() / "quillmere-cli-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  // The program sees normalised paths; so should the expectations.
  m_root = fs::canonical(pattern).string();
}

TempTree::~TempTree() {
  // With an error code these calls report a file system failure in ec instead of throwing it out
  // of the destructor.
  std::error_code ec;
  // A test may have closed the root to its owner.
  fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(m_root, ec);
}

void TempTree::write(const std::string& relative, const std::string& bytes) const {
  const fs::path file = path(relative);
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string TempTree::read(const std::string& relative) const {
  return readFile(path(relative));
}

// A file that cannot be opened gives an empty string, not an exception.
std::string TempTree::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool TempTree::exists(const std::string& relative) const {
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone still exists here.
  return fs::exists(fs::symlink_status(path(relative), ec));
}

std::map<std::string, std::string> TempTree::files(const std::string& relative) const {
  std::map<std::string, std::string> files;
  const fs::path base = path(relative);
  if (!fs::is_directory(base)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(base)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = fs::relative(entry.path(), base).string();
    // name is relative to base but read() starts at the root: for relative "a", the file a/b/c.txt
    // gets the key "b/c.txt" and is read as "a/b/c.txt".
    files[name] = read(relative + "/" + name);
  }
  return files;
}

std::string TempTree::snapshot() const {
  std::ostringstream text;
  for (const auto& entry : fs::recursive_directory_iterator(m_root)) {
    std::error_code ec;
    const auto status = entry.symlink_status(ec);
    text << entry.path().string() << ' ' << static_cast<int>(status.type());
    // Only regular files add size and time; folders and links leave just their path and type
    // number.
    if (fs::is_regular_file(status)) {
      text << ' ' << fs::file_size(entry.path(), ec) << ' '
           << fs::last_write_time(entry.path(), ec).time_since_epoch().count();
    }
    text << '\n';
  }
  return text.str();
}

}  // namespace quillmere::test
