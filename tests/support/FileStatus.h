#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

namespace quillmere::test {

// What stat(2) tells of the file (after links); a failure fails the test.
inline struct stat statOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// The umask for the lifetime of the object.
class Umask {
 public:
  explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
  ~Umask() { ::umask(m_old); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t m_old;
};

}  // namespace quillmere::test
