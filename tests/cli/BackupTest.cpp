// Backups of pages rewritten in place, and the source's attributes kept with -p.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

// Runs the command line tool over small temporary trees and compares the bytes, names, modes and
// times it leaves with those recorded before the run. Each case builds a tree of its own, so no
// backup or output carries over to the next. Where times matter, the page is written first, then
// given an old time, then recorded; in any other order the reference would be wrong. The status
// tells the outcomes apart: 0 for a finished run, 1 for a page that failed, 2 for refused options.
// Links are reported as themselves, since lstat does not follow them.
struct stat statOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// A time well in the past, so a file written now cannot have it by chance.
// Access and modification times apart, so that a copy giving one for the
// other shows.
void setOldTime(const std::string& path) {
  // utimensat takes the access time first and the modification time second. They lie 31536000
  // seconds apart, and the odd nanoseconds show up a copy that keeps whole seconds only.
  const struct timespec times[2] = {{1009843200, 5}, {978307200, 123456789}};
  // A failed ASSERT returns from this helper only; the calling test goes on.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Both fields must agree: a time cut to whole seconds has tv_nsec 0 and differs from one ending in
// 123456789.
bool sameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The names in the tree's site folder.
std::set<std::string> names(const TempTree& tree) {
  // A set makes the comparison independent of the order in which the folder is read. Subfolders
  // are not entered.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(tree.path("site"))) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The controls and suffixes of GNU cp, mv and install, from the options or
// the environment; backups are kept only of the pages rewritten.
TEST(BackupTest, OriginalIsKeptAsTheControlSaysOnlyForPagesRewritten) {
  using Env = std::vector<std::pair<std::string, std::string>>;
  const struct {
    const char* name;
    std::vector<std::string> options;
    Env environment;
    // These are only the endings put after a.htm, so "~" makes site/a.htm~; the field below is a
    // whole path from the root of the tree.
    std::vector<std::string> before;  // backups of a.htm there already
    std::string backup;               // the one this run keeps; empty: none
  } cases[] = {
      {"-b: simple while there is no numbered one", {"-b"}, {}, {}, "site/a.htm~"},
      {"--backup alone is -b", {"--backup"}, {}, {}, "site/a.htm~"},
      {"a simple backup already there is replaced", {"--backup=simple"}, {}, {"~"}, "site/a.htm~"},
      {"never is simple", {"--backup=never"}, {}, {}, "site/a.htm~"},
      {"numbered counts on from the highest",
       {"--backup=numbered"},
       {},
       {".~1~", ".~9~", ".~x~"},
       "site/a.htm.~10~"},
      {"t is numbered", {"--backup=t"}, {}, {}, "site/a.htm.~1~"},
      {"existing numbers where numbered ones are",
       {"--backup=existing"},
       {},
       {".~2~"},
       "site/a.htm.~3~"},
      {"nil is existing", {"--backup=nil"}, {}, {}, "site/a.htm~"},
      {"an abbreviation", {"--backup=num"}, {}, {}, "site/a.htm.~1~"},
      {"none keeps none", {"--backup=none"}, {}, {}, ""},
      {"off is none", {"--backup=off"}, {}, {}, ""},
      {"-S gives the suffix and asks for backups", {"-S", ".orig"}, {}, {}, "site/a.htm.orig"},
      {"--suffix=", {"--suffix=.old", "-b"}, {}, {}, "site/a.htm.old"},
      {"VERSION_CONTROL", {"-b"}, {{"VERSION_CONTROL", "numbered"}}, {}, "site/a.htm.~1~"},
      {"the option before VERSION_CONTROL",
       {"--backup=simple"},
       {{"VERSION_CONTROL", "numbered"}},
       {},
       "site/a.htm~"},
      {"SIMPLE_BACKUP_SUFFIX", {"-b"}, {{"SIMPLE_BACKUP_SUFFIX", ".bak"}}, {}, "site/a.htm.bak"},
      {"-S before SIMPLE_BACKUP_SUFFIX",
       {"-S", "-was"},
       {{"SIMPLE_BACKUP_SUFFIX", ".bak"}},
       {},
       "site/a.htm-was"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.write("site/a.htm", scriptPage("a"));
    tree.write("site/plain.htm", kPlainPage);
    for (const std::string& older : c.before) tree.write("site/a.htm" + older, "an older backup");
    ::chmod(tree.path("site/a.htm").c_str(), 0640);
    setOldTime(tree.path("site/a.htm"));
    // Taken before the run, because the page at this path is replaced by its cleaned form and its
    // own time is then no longer the original's.
    const struct stat before = statOf(tree.path("site/a.htm"));
    const std::set<std::string> filesBefore = names(tree);

    CliCall call;
    call.args = {"-q", "-i"};
    call.args.insert(call.args.end(), c.options.begin(), c.options.end());
    call.args.push_back("site");  // after --backup: a PATH, not a control
    call.cwd = tree.root();
    call.environment = c.environment;
    const CliResult result = runCli(call);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(tree.read("site/a.htm"), cleanedScriptPage("a"));
    // What remains after taking away the earlier names is what the run created. With -b, {a.htm,
    // a.htm~, plain.htm} less {a.htm, plain.htm} leaves a.htm~. A backup that was replaced is
    // among the earlier names, so there only its content shows that it is new.
    std::set<std::string> added = names(tree);
    for (const std::string& name : filesBefore) added.erase(name);
    // Without a backup there is no path to read or stat below, so the case ends here.
    if (c.backup.empty()) {
      EXPECT_EQ(names(tree), filesBefore) << "no backup";
      continue;
    }
    EXPECT_EQ(tree.read(c.backup), scriptPage("a"));
    const struct stat backup = statOf(tree.path(c.backup));
    // The mask drops the file type from st_mode and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(backup.st_mode & 07777, 0640u) << "a private page has a private backup";
    EXPECT_TRUE(sameTime(backup.st_mtim, before.st_mtim)) << "the backup is the original";
    // The names in the set are bare, so the five characters of "site/" are cut off first. Erasing
    // a name that is not there does nothing, as when a backup was replaced.
    added.erase(c.backup.substr(5));
    // The message is evaluated only when the check fails, and then the set has a first element; on
    // success begin() is not dereferenced.
    EXPECT_TRUE(added.empty()) << *added.begin() << ": an unchanged page is not rewritten";

    // A later run over the folder leaves the backups alone.
    const CliResult again = runCli({"-v", "-i", "-r", "site"}, tree.root());
    // The whole backup name is looked for, since a.htm alone may rightly appear in the output.
    EXPECT_EQ(again.out.find(c.backup.substr(5)), std::string::npos) << again.out;
    EXPECT_EQ(tree.read(c.backup), scriptPage("a"));
  }
}

// Each refusal comes before the page is touched. "n" could begin none, numbered, nil or never,
// while "num" in the test above fits numbered alone. A suffix is judged by the name it would give:
// "l" looks harmless, but a.htm with it becomes a.html, which a later folder run would take for a
// page.
TEST(BackupTest, ControlsAndSuffixesThatCannotBeUsedAreRefused) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, std::string>> environment;
    // The message without the program's name and the final newline. It is compared whole, so a
    // second line on standard error would fail the case.
    std::string err;
  } cases[] = {
      {"a suffix where the control goes",
       {"-i", "--backup=.orig"},
       {},
       "--backup: unknown control '.orig'; the controls are none (off), numbered (t), "
       "existing (nil) and simple (never); a suffix goes with -S (--suffix)"},
      {"an abbreviation of several",
       {"-i", "--backup=n"},
       {},
       "--backup: ambiguous control 'n'; the controls are none (off), numbered (t), "
       "existing (nil) and simple (never)"},
      {"a control of the environment that is none",
       {"-i", "-b"},
       {{"VERSION_CONTROL", "daily"}},
       "VERSION_CONTROL: unknown control 'daily'; the controls are none (off), numbered (t), "
       "existing (nil) and simple (never)"},
      {"a suffix that names backups like pages",
       {"-i", "-S", ".htm"},
       {},
       "--suffix: with the suffix '.htm' backups would be named like pages; choose one such as "
       "~ or .orig"},
      {"the same from the environment",
       {"-i", "-b"},
       {{"SIMPLE_BACKUP_SUFFIX", "l"}},
       "SIMPLE_BACKUP_SUFFIX: with the suffix 'l' backups would be named like pages; choose one "
       "such as ~ or .orig"},
      {"a suffix with a folder", {"-i", "-S", "/x"}, {}, "--suffix: the suffix '/x' contains a /"},
      {"backups without -i",
       {"-o", "out", "--backup=t"},
       {},
       "--backup keeps pages rewritten in place: it needs --in-place"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.write("a.htm", scriptPage("a"));
    CliCall call;
    call.args = c.args;
    call.args.push_back("a.htm");
    call.cwd = tree.root();
    call.environment = c.environment;
    const CliResult result = runCli(call);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "quillmere-cli: " + c.err + "\n");
    EXPECT_EQ(tree.read("a.htm"), scriptPage("a"));
  }
}

// The original must be kept before the page is rewritten: if the backup fails, the page has to
// hold its old bytes still.
TEST(BackupTest, PageStaysAsItWasWhenItsBackupCannotBeWritten) {
  const struct {
    const char* name;
    // A plain function pointer is enough, as the lambdas capture nothing and get the tree as their
    // argument.
    void (*setUp)(const TempTree&);
    std::string message;
  } cases[] = {
      {"a folder under the backup name",
       [](const TempTree& t) { fs::create_directories(t.path("a.htm~")); },
       "a.htm~: cannot keep the original as a backup: "},
      {"a link under the backup name is not written through",
       [](const TempTree& t) {
         t.write("elsewhere.txt", "precious");
         // The target is relative to the link's own folder, the root of the tree, so a backup
         // written through the link would replace "precious".
         fs::create_symlink("elsewhere.txt", t.path("a.htm~"));
       },
       "a.htm~: cannot keep the original as a backup: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.write("a.htm", scriptPage("a"));
    c.setUp(tree);
    const CliResult result = runCli({"-i", "--backup", "a.htm"}, tree.root());
    EXPECT_EQ(result.status, 1);
    // rfind from position 0 can match only at the start, so this tests the prefix. The rest, the
    // reason for the failure, is left open.
    EXPECT_EQ(result.err.rfind("quillmere-cli: " + c.message, 0), 0u) << result.err;
    EXPECT_EQ(tree.read("a.htm"), scriptPage("a"));
    // Only the link case creates this file.
    if (tree.exists("elsewhere.txt")) {
      EXPECT_EQ(tree.read("elsewhere.txt"), "precious");
    }
  }
}

TEST(BackupTest, PreserveKeepsTimeModeAndOwner) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string output;
    // Expected of time and owner alike; the mode is checked to be the same in all cases.
    bool preserved;
  } cases[] = {
      {"into a destination", {"-p", "-o", "out", "a.htm"}, "out/a.htm", true},
      {"in place", {"--preserve", "-i", "a.htm"}, "a.htm", true},
      {"into a destination without -p", {"-o", "out", "a.htm"}, "out/a.htm", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.write("a.htm", scriptPage("a"));
    ::chmod(tree.path("a.htm").c_str(), 0604);
    // Owner and group can only be handed over by root; others keep theirs.
    const bool root = ::geteuid() == 0;
    // A file made by root would belong to root, so the source is given another owner and group;
    // otherwise a copy that did not hand them over would look the same.
    if (root) {
      ASSERT_EQ(::chown(tree.path("a.htm").c_str(), 65534, 65534), 0);
    }
    setOldTime(tree.path("a.htm"));
    // In the in-place case source and output are the same path, so the source's attributes must be
    // recorded before the run.
    const struct stat source = statOf(tree.path("a.htm"));

    const CliResult result = runCli(c.args, tree.root());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(tree.read(c.output), cleanedScriptPage("a"));
    const struct stat written = statOf(tree.path(c.output));
    // This checks both ways: without -p the times must differ, which the old time of the source
    // ensures for a file written now.
    EXPECT_EQ(sameTime(written.st_mtim, source.st_mtim), c.preserved);
    // The permission bits are kept with or without -p, as by cp -r.
    EXPECT_EQ(written.st_mode & 07777, 0604u);
    if (root) {
      EXPECT_EQ(written.st_uid == 65534 && written.st_gid == 65534, c.preserved);
    }
  }
}

}  // namespace
}  // namespace quillmere::test
