// The default number of jobs follows the processors the process may use, as
// taskset and cluster schedulers narrow them, not all the machine has.
#include <gtest/gtest.h>
#include <sched.h>

#include "core/batch/Processors.h"

namespace quillmere::test {
namespace {

TEST(ProcessorsTest, CountsTheProcessorsOfTheAffinityMask) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(usableProcessors(), static_cast<unsigned>(CPU_COUNT(&all)));
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned narrowed = usableProcessors();
  ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(narrowed, 1u);
}

}  // namespace
}  // namespace quillmere::test
