#include "core/text/VectorPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace quillmere {
namespace {

// The engine's tests run once for each path (the ctest names begin with
// it): this case says which path a run took, and skips, saying so, when the
// processor lacks the one asked for, as the run then takes its widest.
TEST(VectorPaths, TheRunTakesThePathItAsksFor) {
  const char* asked = std::getenv("QUILLMERE_VECTOR_PATH");
  const std::string taken(vectorPathName(activeVectorPath()));
  std::cout << "vector path: " << taken << " (widest here: " << vectorPathName(widestVectorPath())
            << ")\n";
#if !QUILLMERE_HAVE_SSE2_PATH
  std::cout << "a build without vector code: every path goes a byte at a time\n";
#endif
  if (asked == nullptr) {
    EXPECT_EQ(activeVectorPath(), widestVectorPath());
    return;
  }
  if (taken != asked) {
    EXPECT_EQ(activeVectorPath(), widestVectorPath()) << "a path narrower than asked for";
    GTEST_SKIP() << "this processor has no " << asked << " path; " << taken << " ran instead";
  }
}

TEST(VectorPaths, ForcingAPathIsCappedAtTheWidest) {
  const VectorPath before = activeVectorPath();
  for (const VectorPath path : {VectorPath::Sse2, VectorPath::Avx2, VectorPath::Avx512}) {
    const VectorPath taken = forceVectorPath(path);
    EXPECT_EQ(taken, path <= widestVectorPath() ? path : widestVectorPath());
    EXPECT_EQ(activeVectorPath(), taken);
  }
  forceVectorPath(before);
}

}  // namespace
}  // namespace quillmere
