// quillmere-cli faced with inputs that are not what a page run expects: each
// gets a clear message and a defined exit status, and no page is lost.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "ChildProcess.h"
#include "core/text/CleaningPasses.h"
#include "support/TempTree.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

const std::string kPage = "<p>a</p>\n<script>x()</script>\n<!-- c -->\n";
// Written out by hand rather than computed with cleanPage, so a change in the cleaning itself
// shows up here too. The script and the comment take their line breaks with them.
const std::string kCleaned = "<p>a</p>\n";
// The length is passed because the first byte is NUL: a constructor that looks for the terminator
// would give an empty string.
const std::string kOddBytes =
    std::string("\0\xff\xfe<script>\0\x80</script>\n\xc3(\xed\xa0\x80<!--\0-->z\r\r", 36);
// Names that a careless program splits, takes for an option or garbles.
const std::vector<std::string> kOddNames = {"a b.htm", "new\nline.htm", "-dash.htm",
                                            "\xff\xfe.htm"};

// Takes its argument by value, so the caller's bytes stay as they were while the copy is cleaned
// and returned.
std::string cleaned(std::string bytes) {
  cleanPage(bytes, RemoveSettings{RemoveKinds{}, LineBreakMode::Keep});
  return bytes;
}

// What every case starts from, under the tree's root (the working folder):
//   site/a.htm, site/link.htm -> a.htm, site/x.htm/d.htm (a folder named like
//   a page), site/fifo.htm (a FIFO), site/zero.htm -> /dev/zero, file.txt.
void makeBase(const TempTree& tree) {
  tree.write("site/a.htm", kPage);
  tree.write("site/x.htm/d.htm", kPage);
  tree.write("file.txt", "not a folder\n");
  // A relative target is resolved from the link's own folder, so this one leads to site/a.htm.
  fs::create_symlink("a.htm", tree.path("site/link.htm"));
  // Reading /dev/zero never reaches an end, so a program that took this for a page would run into
  // the timeout.
  fs::create_symlink("/dev/zero", tree.path("site/zero.htm"));
  // Opening a FIFO for reading blocks until a writer comes, and no writer ever does here.
  // ASSERT_EQ returns from the enclosing function, which therefore has to be void.
  ASSERT_EQ(::mkfifo(tree.path("site/fifo.htm").c_str(), 0666), 0);
}

// One run of the program and what must hold after it. The cases fill the fields by position, so
// their order matters, and a case that leaves out the last one runs with the test's own user.
struct Case {
  const char* name;
  std::function<void(const TempTree&)> setup;  // beyond the base
  std::vector<std::string> args;
  int status;
  std::string message;  // a part of standard error; empty: standard error is empty
  std::map<std::string, std::string> after;  // files that then hold exactly these bytes
  std::vector<std::string> absent;           // paths that must not exist then
  bool unprivileged = false;                 // run as nobody when the tests run as root
};

// The tree open to everyone, so a program run as nobody meets only the one
// obstacle that the case sets up.
void openToAll(const TempTree& tree) {
  fs::permissions(tree.root(), fs::perms::all);
  for (const auto& entry : fs::recursive_directory_iterator(tree.root())) {
    // Changing permissions follows symbolic links, so without this check site/zero.htm would lead
    // to the mode of /dev/zero itself being changed. The FIFO is left alone as well.
    if (entry.is_symlink() || (!entry.is_directory() && !entry.is_regular_file())) continue;
    fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all : fs::perms(0666));
  }
}

void chmod(const TempTree& tree, const std::string& relative, fs::perms perms) {
  fs::permissions(tree.path(relative), perms);
}

// Builds a fresh tree, runs the program once in it, makes the tree accessible again and then
// checks the status, the messages and the files. An ASSERT or a skip in here leaves this function,
// not the test that called it, so a loop over cases goes on with the next one.
void runCase(const Case& c) {
  SCOPED_TRACE(c.name);
  TempTree tree;
  makeBase(tree);
  // Comes before the case's own setup, which may lock a file or folder; in the other order the
  // lock would be undone. What the setup creates is not opened by this, so those cases set the
  // modes they need.
  if (c.unprivileged) openToAll(tree);
  if (c.setup) c.setup(tree);

  CliLaunch launch = cliLaunch(c.args);
  launch.cwd = tree.root();
  launch.unprivileged = c.unprivileged;
  launch.timeoutSeconds = 30;
  const CliOutcome outcome = runCliChecked(launch);
  // Permissions back, so the tree can be read and removed.
  for (const auto& entry : fs::recursive_directory_iterator(
           tree.root(), fs::directory_options::skip_permission_denied)) {
    // The calls that take an error code do not throw, which matters for the looping links some
    // cases create: asking whether such an entry is a folder fails with an error. A folder is
    // unlocked here before the iterator moves on and enters it.
    std::error_code ec;
    if (entry.is_directory(ec) && !entry.is_symlink(ec)) {
      fs::permissions(entry.path(), fs::perms::all, ec);
    }
  }
  // The walk above changes folders only, so locked.htm needs this second step. Most cases have
  // none of these three paths, and the error code swallows the failure for a missing one.
  for (const char* locked : {"site/sub", "ro", "locked.htm"}) {
    std::error_code ec;
    if (!fs::is_symlink(tree.path(locked))) fs::permissions(tree.path(locked), fs::perms::all, ec);
  }
  // Status 126 counts as a refusal to run as nobody in the unprivileged cases alone; elsewhere it
  // is compared like any other status.
  if (c.unprivileged && outcome.status == 126) {
    GTEST_SKIP() << c.name << ": cannot run as the user nobody here";
  }

  // Checked before the status, which says nothing about the program's own verdict once the timeout
  // has killed it.
  ASSERT_FALSE(outcome.hung) << "the program hung";
  EXPECT_EQ(outcome.status, c.status) << outcome.err;
  if (c.message.empty()) {
    EXPECT_EQ(outcome.err, "");
  } else {
    EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    // Every message is one line naming what it is about.
    for (std::size_t at = 0; at < outcome.err.size();) {
      // The prefix is 15 characters long and is looked for at the start of each line. A file name
      // printed with its raw line break would start a line without it and fail here. A last line
      // with no line break ends the loop.
      const std::size_t end = outcome.err.find('\n', at);
      EXPECT_TRUE(outcome.err.compare(at, 15, "quillmere-cli: ") == 0) << outcome.err;
      at = end == std::string::npos ? outcome.err.size() : end + 1;
    }
  }
  for (const auto& [path, bytes] : c.after) {
    EXPECT_EQ(tree.read(path), bytes) << path;
  }
  for (const std::string& path : c.absent) {
    EXPECT_FALSE(tree.exists(path)) << path;
  }
  EXPECT_TRUE(fs::is_fifo(tree.path("site/fifo.htm")));
  EXPECT_EQ(fs::read_symlink(tree.path("site/zero.htm")), "/dev/zero");
  // A run that replaced the link by a cleaned file would make read_symlink throw, which also fails
  // the test.
  EXPECT_EQ(fs::read_symlink(tree.path("site/link.htm")), "a.htm");
  for (const auto& entry : fs::recursive_directory_iterator(tree.root())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".quillmere-"))
        << "left behind: " << entry.path();
  }
}

TEST(HostileInputTest, EachGetsAMessageAStatusAndLosesNothing) {
  const auto oddPages = [](const TempTree& tree) {
    for (const std::string& name : kOddNames) tree.write("odd/" + name, kPage);
  };
  // The expected files for the two runs over the odd names: with "-s parent" the folder's own name
  // is kept below out, in place the paths stay as they are.
  std::map<std::string, std::string> oddCleanedOut, oddCleanedInPlace;
  for (const std::string& name : kOddNames) {
    oddCleanedOut["out/odd/" + name] = kCleaned;
    oddCleanedInPlace["odd/" + name] = kCleaned;
  }
  std::vector<std::string> oddList = {"-i", "--"};
  for (const std::string& name : kOddNames) oddList.push_back("odd/" + name);

  // In this table status 0 goes with an empty standard error. Status 1 means that something named
  // in the message failed while any other page given was still cleaned, and status 2 that the run
  // was refused and changed nothing.
  const Case cases[] = {
      {"a path that does not exist",
       nullptr,
       {"-o", "out", "nowhere"},
       2,
       "nowhere: no such folder",
       {{"site/a.htm", kPage}},
       {"out"}},
      {"a listed page that does not exist",
       nullptr,
       {"-o", "out", "site/gone.htm", "site/a.htm"},
       1,
       "site/gone.htm: passed over: no such file",
       {{"out/site/a.htm", kCleaned}, {"site/a.htm", kPage}},
       {}},
      // A folder is searched wherever it stands among pages, whatever its name.
      {"a folder named like a page, listed",
       nullptr,
       {"-i", "site/x.htm", "site/a.htm"},
       0,
       "",
       {{"site/a.htm", kCleaned}, {"site/x.htm/d.htm", kCleaned}},
       {}},
      {"a FIFO named like a page, listed, does not hang the run",
       nullptr,
       {"-i", "site/fifo.htm", "site/a.htm"},
       1,
       "site/fifo.htm: passed over: not a regular file",
       {{"site/a.htm", kCleaned}},
       {}},
      {"a device named like a page, listed",
       nullptr,
       {"-i", "site/zero.htm", "site/a.htm"},
       1,
       "site/zero.htm: passed over: not a regular file",
       {{"site/a.htm", kCleaned}},
       {}},
      {"folders, FIFOs and devices named like pages are passed over in a folder run",
       nullptr,
       {"-i", "site"},
       0,
       "",
       {{"site/a.htm", kCleaned}, {"site/x.htm/d.htm", kPage}},
       {}},
      {"a page holding NUL bytes and invalid UTF-8 keeps every other byte",
       [](const TempTree& tree) { tree.write("site/odd.htm", kOddBytes); },
       {"-i", "site/odd.htm"},
       0,
       "",
       {{"site/odd.htm", cleaned(kOddBytes)}},
       {}},
      {"names with a space, a line break, a leading dash and non-UTF-8 bytes, folder run",
       oddPages,
       {"-o", "out", "-s", "parent", "odd"},
       0,
       "",
       oddCleanedOut,
       {}},
      {"the same names as a list, in place", oddPages, oddList, 0, "", oddCleanedInPlace, {}},
      {"a missing page whose name holds a line break is named on one line",
       nullptr,
       {"-o", "out", "gone\nname.htm"},
       1,
       "gone\\nname.htm: passed over: no such file",
       {},
       {}},
      {"a destination that is a file",
       nullptr,
       {"-o", "file.txt", "site/a.htm"},
       2,
       "file.txt: the --output folder exists and is not a folder",
       {{"file.txt", "not a folder\n"}, {"site/a.htm", kPage}},
       {}},
      {"a destination below a file",
       nullptr,
       {"-o", "file.txt/sub", "site/a.htm"},
       1,
       "cannot create the folder",
       {{"file.txt", "not a folder\n"}, {"site/a.htm", kPage}},
       {}},
      {"a read-only destination",
       [](const TempTree& tree) {
         fs::create_directory(tree.path("ro"));
         // Mode 0555 still lets nobody list and enter the folder, so creating ro/out is the step
         // that fails.
         chmod(tree, "ro", fs::perms(0555));
       },
       {"-o", "ro/out", "site/a.htm"},
       1,
       "cannot create the folder: Permission denied",
       {{"site/a.htm", kPage}},
       {"ro/out"},
       true},
      {"a page in a read-only folder, in place",
       [](const TempTree& tree) {
         tree.write("ro/p.htm", kPage);
         // The page itself is writable and its folder is not, so the expected failure comes from
         // creating the cleaned copy beside it. The folder is locked last, because a test that is
         // not root could not add the page afterwards.
         chmod(tree, "ro/p.htm", fs::perms(0666));
         chmod(tree, "ro", fs::perms(0555));
       },
       {"-i", "ro/p.htm"},
       1,
       "ro/p.htm: cannot write the cleaned page: Permission denied",
       {{"ro/p.htm", kPage}},
       {},
       true},
      {"a page that cannot be read",
       [](const TempTree& tree) {
         tree.write("locked.htm", kPage);
         // Root reads a file whatever its mode, which is why this case runs as nobody.
         chmod(tree, "locked.htm", fs::perms::none);
       },
       {"-i", "locked.htm", "site/a.htm"},
       1,
       "locked.htm: cannot read the page: Permission denied",
       {{"site/a.htm", kCleaned}},
       {},
       true},
      {"symbolic-link loops, of pages and of folders, in a folder run",
       [](const TempTree& tree) {
         // Each of the two links points to the other, so neither ever resolves to a file. A link
         // may be created before its target exists.
         fs::create_symlink("loop2.htm", tree.path("site/loop1.htm"));
         fs::create_symlink("loop1.htm", tree.path("site/loop2.htm"));
         // This leads from site back to the tree's root, so a search that followed it without
         // keeping track would go round through site/up/site/up.
         fs::create_directory_symlink("..", tree.path("site/up"));
       },
       {"-i", "-r", "site"},
       0,
       "",
       {{"site/a.htm", kCleaned}, {"site/x.htm/d.htm", kCleaned}},
       {}},
      {"a symbolic-link loop, listed",
       [](const TempTree& tree) {
         // The same loop as in the folder run above, but named by the user: here it is reported
         // and gives status 1, where the folder run stays silent.
         fs::create_symlink("loop2.htm", tree.path("site/loop1.htm"));
         fs::create_symlink("loop1.htm", tree.path("site/loop2.htm"));
       },
       {"-i", "site/loop1.htm", "site/a.htm"},
       1,
       "site/loop1.htm: passed over",
       {{"site/a.htm", kCleaned}},
       {}},
      {"the destination inside the source tree does not feed the run",
       nullptr,
       {"-r", "-o", "site/out", "-s", "parent", "site"},
       0,
       "",
       {{"site/a.htm", kPage},
        {"site/out/site/a.htm", kCleaned},
        {"site/out/site/x.htm/d.htm", kCleaned}},
       {"site/out/site/out"}},
      {"the same page given twice and through a link, in parallel",
       nullptr,
       {"-j", "4", "-i", "site/a.htm", "./site/a.htm", "site/link.htm", "site/../site/a.htm"},
       0,
       "",
       {{"site/a.htm", kCleaned}},
       {}},
  };
  for (const Case& c : cases) runCase(c);
}

// A folder the search cannot enter holds pages that the run never sees: the
// user must hear of it.
TEST(HostileInputTest, FolderThatCannotBeReadIsNamed) {
  runCase({"a folder that cannot be read, in a folder run",
           [](const TempTree& tree) {
             tree.write("site/sub/b.htm", kPage);
             // Leaves the folder as the one obstacle: the page could be read by nobody if the
             // search got that far.
             chmod(tree, "site/sub/b.htm", fs::perms(0666));
             chmod(tree, "site/sub", fs::perms::none);
           },
           {"-i", "-r", "site"},
           1,
           "site/sub",
           {{"site/a.htm", kCleaned}, {"site/sub/b.htm", kPage}},
           {},
           true});
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;  // a sanitizer maps far more than any limit here allows
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The test stands on a line of its own because a compiler without __has_feature could not parse
// the call, even behind a defined() check.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A system that cannot start as many threads as asked for (here: too little
// address space for their stacks) still gets its pages cleaned, with fewer
// at once, and is told so.
TEST(HostileInputTest, TooFewThreadsMeanFewerJobs) {
  if (kSanitized) GTEST_SKIP() << "the address-space limit leaves a sanitizer no room";
  TempTree tree;
  std::map<std::string, std::string> cleaned;
  std::vector<std::string> args{"-j", "64", "-i"};
  for (int i = 0; i < 40; ++i) {
    const std::string name = "pages/p" + std::to_string(i) + ".htm";
    tree.write(name, kPage);
    cleaned[name] = kCleaned;
    args.push_back(name);
  }
  // 64 thread stacks of 8 MB, a common default on Linux, come to 512 MB, more than either limit.
  for (const long long megabytes : {150, 400}) {
    SCOPED_TRACE(std::to_string(megabytes) + " MB of address space");
    // The round before cleaned the pages in place, so they get their original bytes back;
    // otherwise the second limit would be tried on pages with nothing to remove.
    for (const auto& [name, bytes] : cleaned) tree.write(name, kPage);
    CliLaunch launch = cliLaunch(args);
    launch.cwd = tree.root();
    launch.addressSpaceLimit = megabytes << 20;
    launch.timeoutSeconds = 60;
    const CliOutcome outcome = runCliChecked(launch);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("threads could be started"), std::string::npos) << outcome.err;
    // Exactly one line: the shortage is reported once, not for each thread that failed to start.
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    // Compares the folder as a whole, so a leftover or missing file fails the test as surely as
    // wrong bytes do.
    std::map<std::string, std::string> pages;
    for (const auto& [name, bytes] : tree.files("pages")) pages["pages/" + name] = bytes;
    EXPECT_EQ(pages, cleaned);
  }
}

}  // namespace
}  // namespace quillmere::test
