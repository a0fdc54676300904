// Backups of pages rewritten in place, and the source's attributes kept with -p.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// A time well in the past, so a file written now cannot have it by chance.
void SetOldTime(const std::string& path) {
  const struct timespec times[2] = {{978307200, 123456789}, {978307200, 123456789}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

TEST(BackupTest, OriginalIsKeptUnderTheSuffixOnlyForPagesRewritten) {
  const struct {
    const char* name;
    std::vector<std::string> options;
    std::string backup;
  } cases[] = {
      {"the default suffix", {"--backup"}, "site/a.htm~"},
      {"a suffix of one's own", {"--backup=.orig"}, "site/a.htm.orig"},
      {"a backup already there is replaced", {"--backup=.old"}, "site/a.htm.old"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.Write("site/a.htm", ScriptPage("a"));
    tree.Write("site/plain.htm", kPlainPage);
    tree.Write("site/a.htm.old", "an older backup");
    ::chmod(tree.Path("site/a.htm").c_str(), 0640);
    SetOldTime(tree.Path("site/a.htm"));
    const struct stat before = StatOf(tree.Path("site/a.htm"));

    std::vector<std::string> args = {"-i"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("site");  // after --backup: a PATH, not a suffix
    const CliResult result = RunCli(args, tree.root());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(tree.Read("site/a.htm"), CleanedScriptPage("a"));
    EXPECT_EQ(tree.Read(c.backup), ScriptPage("a"));
    const struct stat backup = StatOf(tree.Path(c.backup));
    EXPECT_EQ(backup.st_mode & 07777, 0640u) << "a private page has a private backup";
    EXPECT_TRUE(SameTime(backup.st_mtim, before.st_mtim)) << "the backup is the original";
    EXPECT_FALSE(tree.Exists("site/plain.htm~")) << "an unchanged page is not rewritten";
    EXPECT_FALSE(tree.Exists("site/plain.htm.orig"));

    // A later run over the folder leaves the backups alone.
    const CliResult again = RunCli({"-v", "-i", "-r", "site"}, tree.root());
    EXPECT_EQ(again.out.find(c.backup.substr(5)), std::string::npos) << again.out;
    EXPECT_EQ(tree.Read(c.backup), ScriptPage("a"));
  }
}

TEST(BackupTest, PageStaysAsItWasWhenItsBackupCannotBeWritten) {
  const struct {
    const char* name;
    void (*setUp)(const TempTree&);
    std::string message;
  } cases[] = {
      {"a folder under the backup name",
       [](const TempTree& t) { fs::create_directories(t.Path("a.htm~")); },
       "a.htm~: cannot keep the original as a backup: "},
      {"a link under the backup name is not written through",
       [](const TempTree& t) {
         t.Write("elsewhere.txt", "precious");
         fs::create_symlink("elsewhere.txt", t.Path("a.htm~"));
       },
       "a.htm~: cannot keep the original as a backup: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.Write("a.htm", ScriptPage("a"));
    c.setUp(tree);
    const CliResult result = RunCli({"-i", "--backup", "a.htm"}, tree.root());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind("quillmere-cli: " + c.message, 0), 0u) << result.err;
    EXPECT_EQ(tree.Read("a.htm"), ScriptPage("a"));
    if (tree.Exists("elsewhere.txt")) {
      EXPECT_EQ(tree.Read("elsewhere.txt"), "precious");
    }
  }
}

TEST(BackupTest, PreserveKeepsTimeModeAndOwner) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string output;
    bool preserved;
  } cases[] = {
      {"into a destination", {"-p", "-o", "out", "a.htm"}, "out/a.htm", true},
      {"in place", {"--preserve", "-i", "a.htm"}, "a.htm", true},
      {"into a destination without -p", {"-o", "out", "a.htm"}, "out/a.htm", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.Write("a.htm", ScriptPage("a"));
    ::chmod(tree.Path("a.htm").c_str(), 0604);
    // Owner and group can only be handed over by root; others keep theirs.
    const bool root = ::geteuid() == 0;
    if (root) {
      ASSERT_EQ(::chown(tree.Path("a.htm").c_str(), 65534, 65534), 0);
    }
    SetOldTime(tree.Path("a.htm"));
    const struct stat source = StatOf(tree.Path("a.htm"));

    const CliResult result = RunCli(c.args, tree.root());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(tree.Read(c.output), CleanedScriptPage("a"));
    const struct stat written = StatOf(tree.Path(c.output));
    EXPECT_EQ(SameTime(written.st_mtim, source.st_mtim), c.preserved);
    EXPECT_EQ((written.st_mode & 07777) == 0604u, c.preserved);
    if (root) {
      EXPECT_EQ(written.st_uid == 65534 && written.st_gid == 65534, c.preserved);
    }
  }
}

}  // namespace
}  // namespace quillmere::test
