// Into a destination, files and folders keep their permission bits as cp -r
// keeps them, and with -p also their times, folders included, as cp -a does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "Pages.h"
#include "support/CliRunner.h"
#include "support/FileStatus.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

constexpr time_t kOldTime = 1000000000;  // 2001

TEST(CopyModesTest, FilesAndFoldersKeepTheirModesAndWithPreserveTheirTimes) {
  const struct {
    const char* name;
    const char* path;  // below site/, a folder when it ends in '/'
    mode_t source;
    mode_t copied;     // without -p, under umask 022
    mode_t preserved;  // with -p
  } entries[] = {
      {"a private folder", "private/", 0700, 0700, 0700},
      {"a private page", "private/p.htm", 0600, 0600, 0600},
      {"a group folder", "shared/", 0775, 0755, 0775},
      {"a script keeps its execute bits", "shared/npx.js", 0755, 0755, 0755},
      {"a private file", "shared/key.txt", 0600, 0600, 0600},
      {"a read-only folder is still filled", "frozen/", 0555, 0555, 0555},
      {"a page in it", "frozen/f.htm", 0444, 0444, 0444},
  };
  for (const bool preserve : {false, true}) {
    SCOPED_TRACE(preserve ? "with -p" : "without -p");
    TempTree tree;
    const Umask umask(022);
    for (const auto& e : entries) {
      const std::string path = tree.path(std::string("site/") + e.path);
      if (path.back() == '/') {
        fs::create_directories(path);
      } else {
        tree.write(std::string("site/") + e.path, scriptPage(e.path));
      }
    }
    // Deepest first, so that a folder's time is not moved by what goes in it.
    for (auto e = std::rbegin(entries); e != std::rend(entries); ++e) {
      const std::string path = tree.path(std::string("site/") + e->path);
      const struct timespec times[2] = {{kOldTime, 0}, {kOldTime, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
      ASSERT_EQ(::chmod(path.c_str(), e->source), 0);
    }

    std::vector<std::string> args = {"-q", "-r", "--copy-others", "-o", "out", "site"};
    if (preserve) args.insert(args.begin(), "-p");
    const CliResult result = runCli(args, tree.root());
    EXPECT_EQ(result.status, 0) << result.err;
    for (const auto& e : entries) {
      SCOPED_TRACE(e.name);
      const struct stat written = statOf(tree.path(std::string("out/site/") + e.path));
      EXPECT_EQ(written.st_mode & 07777, preserve ? e.preserved : e.copied);
      if (preserve) {
        EXPECT_EQ(written.st_mtim.tv_sec, kOldTime);
      }
    }
    EXPECT_EQ(tree.read("out/site/frozen/f.htm"), cleanedScriptPage("frozen/f.htm"));
    // Let the tree be removed.
    ::chmod(tree.path("site/frozen").c_str(), 0755);
    ::chmod(tree.path("out/site/frozen").c_str(), 0755);
  }
}

}  // namespace
}  // namespace quillmere::test
