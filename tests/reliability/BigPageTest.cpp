// A page of more than 2 GiB, cleaned in place: positions and sizes beyond 32
// bits, and a replacement file as big as the page. Made sparse, so only the
// cleaned copy takes room on the disk.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ChildProcess.h"
#include "support/TempTree.h"

namespace quillmere::test {
namespace {

// 2^31 + 2^20 = 2148532224 bytes, 1 MiB more than a signed 32-bit offset can reach.
constexpr std::uint64_t kSize = (std::uint64_t{1} << 31) + (1 << 20);
const std::string kHead = "<script>a</script>\n<p>";
const std::string kTail = "</p>\n<!-- end -->\n";

// Returns bytes, or 0 when the entry can't be read; 0 makes the test skip itself.
std::uint64_t availableMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  std::uint64_t kb = 0;
  // Takes the name and the number of a line; the ignore below drops the unit and the line end, so
  // the next round starts at a name.
  while (meminfo >> key >> kb) {
    if (key == "MemAvailable:") return kb * 1024;
    meminfo.ignore(64, '\n');
  }
  return 0;
}

std::uint64_t availableDisk(const std::string& folder) {
  struct statvfs fs;
  if (::statvfs(folder.c_str(), &fs) != 0) return 0;
  // f_bavail counts the blocks open to ordinary users, in units of f_frsize; the cast comes first
  // so the product is formed in 64 bits.
  return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
}

TEST(BigPageTest, PageOfMoreThanTwoGigabytesIsCleanedInPlace) {
  TempTree tree;
  if (availableDisk(tree.root()) < kSize + (512u << 20)) {
    GTEST_SKIP() << "needs " << (kSize >> 20) << " MB free on " << tree.root();
  }
  if (availableMemory() < 3 * kSize) {
    GTEST_SKIP() << "needs " << (3 * kSize >> 20) << " MB of free memory";
  }
  const std::string path = tree.path("big.htm");
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, kHead.data(), kHead.size(), 0), static_cast<ssize_t>(kHead.size()));
    // Writing the tail at its final offset sets the file size to exactly kSize and leaves a hole
    // between head and tail that reads as NUL bytes.
    ASSERT_EQ(::pwrite(fd, kTail.data(), kTail.size(), kSize - kTail.size()),
              static_cast<ssize_t>(kTail.size()));
    ::close(fd);
  }

  CliLaunch launch = cliLaunch({"--line-breaks", "crlf", "-i", "big.htm"});
  launch.cwd = tree.root();
  launch.timeoutSeconds = 600;
  const CliOutcome outcome = runCliChecked(launch);
  ASSERT_FALSE(outcome.hung);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out,
            "1 page: 1 cleaned, 0 unchanged, 0 failed; Script removed: 1; IFrame removed: 0; "
            "Comment removed: 1\n");

  // The script line and the comment line go, line breaks become CR LF, and
  // every NUL byte between stays.
  const std::uint64_t zeros = kSize - kHead.size() - kTail.size();
  const std::string head = "<p>", tail = "</p>\r\n";
  // The head shrinks from 22 bytes to 3 and the tail from 18 to 6, so the file should be
  // 2148532224 - 40 + 9 = 2148532193 bytes long.
  ASSERT_EQ(std::filesystem::file_size(path), head.size() + zeros + tail.size());
  std::ifstream in(path, std::ios::binary);
  std::string buffer(head.size(), '\0');
  in.read(buffer.data(), static_cast<std::streamsize>(head.size()));
  EXPECT_EQ(buffer, head);
  buffer.resize(1 << 20);
  std::uint64_t left = zeros;
  bool allZero = true;
  while (left > 0 && allZero && in) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size()));
    in.read(buffer.data(), static_cast<std::streamsize>(n));
    // The last chunk is shorter than the buffer; a first non-NUL position at or past n, or npos,
    // means that the n bytes just read are all NUL.
    allZero = buffer.find_first_not_of('\0') >= n;
    left -= n;
  }
  EXPECT_TRUE(allZero && left == 0) << "a NUL byte was lost or changed, " << left << " short";
  buffer.assign(tail.size(), '\0');
  in.read(buffer.data(), static_cast<std::streamsize>(tail.size()));
  EXPECT_EQ(buffer, tail);
}

}  // namespace
}  // namespace quillmere::test
