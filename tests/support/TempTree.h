#pragma once

#include <map>
#include <string>

namespace quillmere::test {

// A temporary folder for one test, removed with everything in it.
class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& root() const { return m_root; }
  std::string path(const std::string& relative) const { return m_root + "/" + relative; }

  // Writes a file (and the folders above it).
  void write(const std::string& relative, const std::string& bytes) const;
  std::string read(const std::string& relative) const;
  // The bytes of a file given by its full name.
  static std::string readFile(const std::string& path);
  bool exists(const std::string& relative) const;

  // Every regular file below relative, by path relative to it, with its bytes.
  std::map<std::string, std::string> files(const std::string& relative) const;
  // Every entry below the root, of any type, with its size and time stamp:
  // tells whether anything at all was written.
  std::string snapshot() const;

 private:
  std::string m_root;
};

}  // namespace quillmere::test
