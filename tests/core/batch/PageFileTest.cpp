// Reading pages into a buffer that the pages of a run share one after the
// other: each read gives exactly the file's bytes, whatever the buffer held.
#include "core/batch/PageFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/TempTree.h"

namespace quillmere::test {
namespace {

// A page of about size bytes with lines of varying length, so that no two
// stretches of it look alike.
std::string pageOfSize(std::size_t size, char mark) {
  std::string page;
  for (std::size_t line = 0; page.size() < size; ++line) {
    page += "<p>" + std::string(line % 97, mark) + std::to_string(line) + "</p>\n";
  }
  page.resize(size);
  return page;
}

TEST(PageFile, OneBufferHoldsEachPageInTurn) {
  // Sizes go up and down around the size at which the allocator gives a
  // buffer a mapping of its own, so the buffer is both made afresh and kept.
  const struct {
    const char* name;
    std::string bytes;
  } pages[] = {
      {"first page, large", pageOfSize(300000, 'a')},
      {"short page after a large one", "<p>x</p>\r\n"},
      {"empty page", ""},
      {"one byte", "<"},
      {"larger than any before", pageOfSize(1500000, 'b')},
      {"a little smaller than the buffer's page", pageOfSize(1499999, 'c')},
      {"below the size of a mapping of its own", pageOfSize(100000, 'd')},
      {"lone CRs and NULs", std::string("a\rb\0c\r\n", 7)},
  };
  TempTree t;
  std::string buffer;
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    t.write("p.htm", page.bytes);
    ASSERT_FALSE(readPageFile(t.path("p.htm"), buffer));
    EXPECT_EQ(buffer.size(), page.bytes.size());
    EXPECT_TRUE(buffer == page.bytes);  // not printed: pages of a megabyte
  }
}

TEST(PageFile, FileThatGivesNoSizeIsReadToItsEnd) {
  // The system's own files tell a size of 0 and still have bytes to read.
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(expected.empty());
  std::string buffer = pageOfSize(5000, 'x');
  ASSERT_FALSE(readPageFile("/proc/self/cmdline", buffer));
  EXPECT_EQ(buffer, expected);
}

}  // namespace
}  // namespace quillmere::test
