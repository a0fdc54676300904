/*
 * Checks the list of files a process has begun but not finished. create() makes a new file and
 * puts it on the list, forget() takes it off once it is finished, and removeAll() deletes what is
 * still listed and refuses further files. The last step cannot be undone within a process, which
 * decides how the tests are split.
 */
#include "core/batch/UnfinishedFiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace quillmere {
namespace {

namespace fs = std::filesystem;

class UnfinishedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quillmere-unfinished-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
  }
  void TearDown() override { fs::remove_all(m_root); }
  std::string m_root;
};

TEST_F(UnfinishedFilesTest, CreateRefusesANameThatIsTaken) {
  const std::string path = m_root + "/.quillmere-1-1.tmp";
  const int fd = UnfinishedFiles::create(path);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::write(fd, "x", 1), 1);
  ::close(fd);
  // The second call must fail without emptying the file, so the one byte written before is still
  // counted below.
  EXPECT_EQ(UnfinishedFiles::create(path), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(fs::file_size(path), 1u) << "the file there is left alone";
  UnfinishedFiles::forget(path);
}

// RemoveAll ends what a process can write, so it runs in a child.
TEST_F(UnfinishedFilesTest, RemoveAllTakesAwayWhatIsUnfinishedOnly) {
  const std::string done = m_root + "/done.htm";
  const std::string written = m_root + "/.quillmere-1-2.tmp";
  const std::string later = m_root + "/.quillmere-1-3.tmp";
  const std::string foreign = m_root + "/.quillmere-9-9.tmp";  // not made by this process
  ::close(::open(foreign.c_str(), O_WRONLY | O_CREAT, 0666));
  // The child's work is judged twice: its exit code says whether create() was refused with
  // ECANCELED, and the parent then looks at the disk. Only the file still listed may be gone; the
  // forgotten one and the foreign one stay.
  EXPECT_EXIT(
      {
        ::close(UnfinishedFiles::create(done));
        UnfinishedFiles::forget(done);  // finished: renamed, or kept as it is
        ::close(UnfinishedFiles::create(written));
        UnfinishedFiles::removeAll();
        const bool refused = UnfinishedFiles::create(later) == -1 && errno == ECANCELED;
        ::_exit(refused ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(fs::exists(done));
  EXPECT_FALSE(fs::exists(written));
  EXPECT_FALSE(fs::exists(later));
  EXPECT_TRUE(fs::exists(foreign));
}

}  // namespace
}  // namespace quillmere
