/*
 * Gives a test its own folder under the system's temporary directory, with helpers to fill it and
 * read it back. The constructor makes the folder, so paths are valid for the object's life only,
 * and copying is barred because two owners would both delete it.
 */
#pragma once

// A scratch folder for tests that touch the disk, removed afterwards.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testutil {

class TempTree {
 public:
  TempTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-test-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, which is why pattern is a writable string.
    root_ = ::mkdtemp(pattern.data());
  }
  ~TempTree() {
    std::error_code ec;
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(root_, ec);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  std::string Path(const std::string& relative = "") const {
    return relative.empty() ? root_ : root_ + "/" + relative;
  }

  std::string Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path p = Path(relative);
    std::filesystem::create_directories(p.parent_path());
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string root_;
};

}  // namespace testutil
