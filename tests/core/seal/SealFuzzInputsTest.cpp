// Replays the fuzz target's seeds and finds through the sealing rules it
// holds every input to (fuzz/SealChecks.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SealChecks.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

const fs::path kHere = fs::path(__FILE__).parent_path();

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(SealFuzzInputs, SeedsAndFindsHoldToTheSealingRules) {
  std::size_t seen = 0;
  for (const fs::path& folder :
       {kHere / "../../../fuzz/seeds", kHere / "../text/fuzz-regressions"}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (!entry.is_regular_file() || entry.path().filename() == "README") continue;
      EXPECT_EQ(fuzz::sealProblem(readBytes(entry.path())), "") << entry.path().filename();
      ++seen;
    }
  }
  EXPECT_GT(seen, 3u) << "the fuzz seeds are missing";
}

}  // namespace
}  // namespace quillmere
