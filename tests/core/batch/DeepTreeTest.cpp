// Pages deeper than the longest path the system takes in one call (PATH_MAX)
// are searched, read and written as any other, as find and sed -i handle them.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "RecordingSink.h"
#include "core/batch/BatchRun.h"
#include "core/batch/SearchFiles.h"

namespace quillmere::test {
namespace {

// The script goes together with its line, and the line that stays ends in CRLF although the source
// has LF, so kClean is the 13 bytes of the first line with its new ending.
const std::string kDirty = "<p>deep</p>\n<script>x()</script>\n";
const std::string kClean = "<p>deep</p>\r\n";

// Each step is taken from the folder above, as no whole path reaches there.
int openDown(const std::string& root, const std::vector<std::string>& names) {
  // O_PATH is enough here, as the descriptor only serves as the starting point of the next openat.
  int fd = ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  for (const std::string& name : names) {
    // The next folder is opened before the current one is closed, because the name is looked up
    // relative to fd. If a folder is missing, next is -1 and every later step fails too; readAt
    // then returns an empty string and the caller's comparison fails.
    const int next = ::openat(fd, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    fd = next;
  }
  return fd;
}

std::string readAt(int folder, const std::string& name) {
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC);
  std::string bytes;
  char buffer[4096];
  // A file that did not open skips the loop. Otherwise it ends at n == 0, the end of the file, or
  // at -1, an error, keeping what was read so far.
  for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  if (fd >= 0) ::close(fd);
  return bytes;
}

// Removes everything below (and with) the entry, folder by folder.
void removeAt(int folder, const std::string& name) {
  // O_DIRECTORY and O_NOFOLLOW make the open fail for files and symbolic links, which sends them
  // to the plain unlinkat below, so a link is removed and its target is left alone. Listing needs
  // O_RDONLY; O_PATH would not do.
  const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    // The stream takes over fd, so closedir closes it and no separate close may follow.
    DIR* dir = ::fdopendir(fd);
    std::vector<std::string> entries;
    // All names are collected before anything is removed, as deleting entries while readdir is
    // under way can affect what it still returns.
    while (const dirent* entry = ::readdir(dir)) {
      const std::string child = entry->d_name;
      if (child != "." && child != "..") entries.push_back(child);
    }
    for (const std::string& child : entries) removeAt(::dirfd(dir), child);
    ::closedir(dir);
    ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
  } else {
    ::unlinkat(folder, name.c_str(), 0);
  }
}

// A tree under the temporary folder whose page lies deeper than PATH_MAX.
class DeepTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name(200, 'd');
    // With a PATH_MAX of 4096 the loop runs for i from 0 to 22. That gives 23 folders of 201 or
    // 202 bytes each, within the usual limit of 255 for one name, and about 4,650 bytes of path
    // with the slashes.
    for (int i = 0; i * 201 < PATH_MAX + 500; ++i) m_names.push_back(name + std::to_string(i));
    int fd = ::open(m_tree.root().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const std::string& folder : m_names) {
      ASSERT_EQ(::mkdirat(fd, folder.c_str(), 0755), 0);
      const int next = ::openat(fd, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      ::close(fd);
      fd = next;
    }
    const int page = ::openat(fd, "p.htm", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_EQ(::write(page, kDirty.data(), kDirty.size()), static_cast<ssize_t>(kDirty.size()));
    ::close(page);
    ::close(fd);
    m_folder = m_tree.root();
    for (const std::string& folder : m_names) m_folder += "/" + folder;
    // Guards the premise of the tests: with a shorter path they would pass without touching the
    // long-path handling.
    ASSERT_GT(m_folder.size(), static_cast<std::size_t>(PATH_MAX));
  }
  void TearDown() override {
    const int root = ::open(m_tree.root().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // The outermost folder contains all the others, so removing it takes the page and any backup
    // along.
    removeAt(root, m_names.front());
    // Only the destination test names this folder; where it does not exist, both calls in removeAt
    // fail and nothing happens.
    removeAt(root, "out");
    ::close(root);
  }

  // The bytes of name in the deep folder, below root.
  std::string readDeep(const std::string& root, const std::string& name) const {
    std::vector<std::string> names;
    // Dropping the leading slash keeps the first name from being empty: /a/b/c is split into a, b
    // and c, the last being added after the loop because no slash follows it.
    std::string rest = m_folder.substr(1);
    for (std::size_t at; (at = rest.find('/')) != std::string::npos; rest.erase(0, at + 1)) {
      names.push_back(rest.substr(0, at));
    }
    names.push_back(rest);
    const int fd = openDown(root, names);
    const std::string bytes = readAt(fd, name);
    ::close(fd);
    return bytes;
  }

  TempTree m_tree;
  // Outermost first, the order in which they are created.
  std::vector<std::string> m_names;
  std::string m_folder;  // the deepest folder, by its whole path
};

TEST_F(DeepTreeTest, SearchFindsTheDeepPage) {
  SearchOptions options;
  options.recurse = true;
  std::vector<std::string> found;
  searchFiles(m_tree.root(), options, found);
  EXPECT_EQ(found, std::vector<std::string>{m_folder + "/p.htm"});
}

TEST_F(DeepTreeTest, TheDeepPageIsCleanedInPlaceWithItsBackup) {
  RunOptions options;
  options.destination = Destination::InPlace;
  options.backups = BackupControl::Simple;
  RecordingSink sink;
  BatchRun(options).run({m_folder + "/p.htm"}, sink);
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(sink.failures.empty()) << sink.failures.front().describe();
  EXPECT_EQ(readDeep("/", "p.htm"), kClean);
  EXPECT_EQ(readDeep("/", "p.htm~"), kDirty);
}

TEST_F(DeepTreeTest, TheDeepPageIsWrittenUnderItsWholePathIntoADestination) {
  RunOptions options;
  options.destination = Destination::Folder;
  options.destinationFolder = m_tree.path("out");
  // The whole source path is repeated below out, which is why readDeep can walk the same names
  // from there as from the root.
  options.layout = FolderLayout::FullPath;
  RecordingSink sink;
  BatchRun(options).run({m_folder + "/p.htm"}, sink);
  EXPECT_TRUE(sink.failures.empty()) << sink.failures.front().describe();
  EXPECT_EQ(readDeep(m_tree.path("out"), "p.htm"), kClean);
  EXPECT_EQ(readDeep("/", "p.htm"), kDirty);
}

}  // namespace
}  // namespace quillmere::test
