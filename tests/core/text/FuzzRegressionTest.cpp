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
std::vector<fs::path> inputs(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().filename() != "README") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void expectSameAsReference(const fs::path& file) {
  const std::string input = readBytes(file);
  for (const fuzz::Choice& choice : fuzz::everyChoice()) {
    EXPECT_EQ(fuzz::disagreement(input, choice), "") << file.filename();
  }
  EXPECT_EQ(fuzz::blocksDisagreement(input), "") << file.filename();
}

TEST(FuzzRegression, SeedsMatchTheReference) {
  const auto seeds = inputs(kHere / "../../../fuzz/seeds");
  ASSERT_FALSE(seeds.empty()) << "the fuzz seeds are missing";
  for (const fs::path& file : seeds) expectSameAsReference(file);
}

TEST(FuzzRegression, EarlierFindsMatchTheReference) {
  const auto finds = inputs(kHere / "fuzz-regressions");
  if (finds.empty()) GTEST_SKIP() << "the fuzzer has found no difference so far";
  for (const fs::path& file : finds) expectSameAsReference(file);
}

}  // namespace
}  // namespace quillmere
