// Replays the inputs of the archive fuzz target: its seeds and every input on
// which it once found a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ArchiveChecks.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

// Finds the input folders from the path of this source file, so the tests need the source tree
// where it was at compile time. The files of a folder are loaded as raw bytes, and an input passes
// when archiveFault returns an empty string.
const fs::path kHere = fs::path(__FILE__).parent_path();

std::vector<std::string> inputs(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().filename() != "README")
      files.push_back(entry.path());
  }
  // A directory_iterator promises no order; sorting makes each run replay the inputs in the same
  // one.
  std::sort(files.begin(), files.end());
  std::vector<std::string> inputs;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    inputs.push_back(bytes.str());
  }
  return inputs;
}

TEST(ArchiveFuzzRegression, SeedsHold) {
  const auto seeds = inputs(kHere / "../../../fuzz/archive-seeds");
  ASSERT_FALSE(seeds.empty()) << "the archive fuzz seeds are missing";
  for (const std::string& input : seeds) EXPECT_EQ(fuzz::archiveFault(input), "");
}

TEST(ArchiveFuzzRegression, EarlierFindsHold) {
  const auto finds = inputs(kHere / "fuzz-regressions");
  // Unlike the seeds, this folder may be empty, but it must exist, since directory_iterator throws
  // on a missing one.
  if (finds.empty()) GTEST_SKIP() << "the archive fuzzer has found no fault so far";
  for (const std::string& input : finds) EXPECT_EQ(fuzz::archiveFault(input), "");
}

}  // namespace
}  // namespace quillmere
