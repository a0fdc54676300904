// Replays the inputs of the differential fuzz target: its hand-written seeds
// and every input on which it once found the engine and the reference apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Choices.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

const fs::path kHere = fs::path(__FILE__).parent_path();

// Every file of the folder but its README, by name.
std::vector<fs::path> Inputs(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().filename() != "README") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void ExpectSameAsReference(const fs::path& file) {
  const std::string input = ReadBytes(file);
  for (const fuzz::Choice& choice : fuzz::EveryChoice()) {
    EXPECT_EQ(fuzz::Disagreement(input, choice), "") << file.filename();
  }
  EXPECT_EQ(fuzz::BlocksDisagreement(input), "") << file.filename();
}

TEST(FuzzRegression, SeedsMatchTheReference) {
  const auto seeds = Inputs(kHere / "../../../fuzz/seeds");
  ASSERT_FALSE(seeds.empty()) << "the fuzz seeds are missing";
  for (const fs::path& file : seeds) ExpectSameAsReference(file);
}

TEST(FuzzRegression, EarlierFindsMatchTheReference) {
  const auto finds = Inputs(kHere / "fuzz-regressions");
  if (finds.empty()) GTEST_SKIP() << "the fuzzer has found no difference so far";
  for (const fs::path& file : finds) ExpectSameAsReference(file);
}

}  // namespace
}  // namespace quillmere
