#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

namespace quillmere::test {

// What stat(2) tells of the file (after links); a failure fails the test.
inline struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

// The umask for the lifetime of the object.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t old_;
};

}  // namespace quillmere::test
