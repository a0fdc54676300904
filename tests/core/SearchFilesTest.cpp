/*
 * Runs SearchFiles on real folder trees built in a temporary directory and compares the results in
 * exact order. The fixture creates a fresh root for each test, Make fills it, and Search and Under
 * produce the found and the expected full paths. The stop and cancel tests install a yield hook
 * that raises a flag at a chosen pumping point, which shows where a running search notices it.
 * Those hooks work through file-level variables that must be set again before each walk. Mask
 * matching is tested separately, without a disk.
 */
#include "core/SearchFiles.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/YieldProcess.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<std::string>;

class SearchFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the trailing X characters in place, so it needs a writable string, and
    // root_ takes the finished name afterwards.
    std::string pattern = (fs::temp_directory_path() / "quillmere-search-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    // The hooks write through pointers to flags that are local to a test, so a hook left installed
    // could write to a dead variable in the next one.
    SetYieldHook(nullptr);
    // With an error code the clean-up calls report failures here instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }

  // Makes each relative path under the root: a folder when it ends in '/',
  // else a small file (with the folders above it).
  void Make(const Paths& paths) const {
    for (const std::string& path : paths) {
      const fs::path full = fs::path(root_) / path;
      if (path.back() == '/') {
        fs::create_directories(full);
      } else {
        fs::create_directories(full.parent_path());
        std::ofstream(full) << "<p>page</p>";
      }
    }
  }

  // Starts with a lowered stop flag and an empty list, and with pumping on (the last argument), so
  // an installed hook would run.
  Paths Search(const std::string& folder, bool recurse, const std::string& mask = "*.htm") const {
    std::atomic<bool> stop{false};
    Paths results;
    SearchFiles(stop, &results, folder, mask, recurse, true);
    return results;
  }

  // Keeps the given order, because the comparisons check the sequence as well as the names.
  Paths Under(const Paths& relative) const {
    Paths full;
    for (const std::string& path : relative) full.push_back(root_ + "/" + path);
    return full;
  }

  std::string root_;
};

struct TreeCase {
  const char* name;
  Paths tree;
  bool recurse;
  Paths expected;
};

TEST_F(SearchFilesTest, WalksTreesInOrder) {
  const TreeCase cases[] = {
      {"depth first, a folder's files before anything below it",
       {"A/a1.htm", "A/a2.htm", "A/B/b.htm", "A/B/D/d.htm", "A/C/c.htm"},
       true,
       {"A/a1.htm", "A/a2.htm", "A/B/b.htm", "A/B/D/d.htm", "A/C/c.htm"}},
      {"names in byte order: upper case first, high bytes last",
       {"A/b.htm", "A/B.htm", "A/\xc3\xa9.htm", "A/a.htm", "A/_.htm"},
       false,
       {"A/B.htm", "A/_.htm", "A/a.htm", "A/b.htm", "A/\xc3\xa9.htm"}},
      {"without recurse only the folder's own pages",
       {"A/x.htm", "A/sub/y.htm"},
       false,
       {"A/x.htm"}},
      {"a folder named like a page is searched, not recorded",
       {"A/x.htm/y.htm", "A/z.htm"},
       true,
       {"A/z.htm", "A/x.htm/y.htm"}},
      {"hidden pages are recorded and hidden folders searched",
       {"A/.hidden.htm", "A/.cache/c.htm"},
       true,
       {"A/.hidden.htm", "A/.cache/c.htm"}},
      {"a folder without pages adds nothing, its subfolders are still searched",
       {"A/readme.txt", "A/empty/", "A/sub/deep/p.htm"},
       true,
       {"A/sub/deep/p.htm"}},
      {"other spellings of the extension match, other extensions do not",
       {"A/a.HTM", "A/b.html", "A/c.Html", "A/d.htmx", "A/e.htm.bak", "A/f.ht"},
       false,
       {"A/a.HTM", "A/b.html", "A/c.Html"}},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share folder A, so what the previous row left behind would otherwise turn up in
    // this one.
    fs::remove_all(fs::path(root_) / "A");
    Make(c.tree);
    EXPECT_EQ(Search(root_ + "/A", c.recurse), Under(c.expected));
  }
}

TEST_F(SearchFilesTest, RecordsEveryNonFolderEntryAndFollowsNoFolderLink) {
  Make({"A/plain.htm", "A/locked.htm", "target/t.htm"});
  const fs::path a = fs::path(root_) / "A";
  // Opening a FIFO for reading normally blocks until a writer appears, so a search that opened its
  // entries would hang here.
  ASSERT_EQ(mkfifo((a / "fifo.htm").c_str(), 0600), 0);
  fs::permissions(a / "locked.htm", fs::perms::owner_read, fs::perm_options::replace);
  fs::create_symlink(a / "plain.htm", a / "link.htm");
  // The link's target does not exist, yet the link itself is an entry that is not a folder and has
  // to be listed.
  fs::create_symlink(a / "gone", a / "broken.htm");
  fs::create_directory_symlink(a, a / "loop.htm");  // a cycle back to A
  // Neither folder link shows up in the results: loop.htm is not recorded although its name fits
  // the mask, and t.htm is not reached through elsewhere.
  fs::create_directory_symlink(fs::path(root_) / "target", a / "elsewhere");

  EXPECT_EQ(Search(a.string(), true),
            Under({"A/broken.htm", "A/fifo.htm", "A/link.htm", "A/locked.htm", "A/plain.htm"}));
}

TEST_F(SearchFilesTest, FolderSpellings) {
  Make({"pages/x.htm"});
  const Paths expected = Under({"pages/x.htm"});
  EXPECT_EQ(Search(root_ + "/pages", true), expected);
  EXPECT_EQ(Search(root_ + "/pages/", true), expected);
  EXPECT_TRUE(Search(" " + root_ + "/pages", true).empty()) << "a leading blank is kept";
  EXPECT_TRUE(Search(root_ + "/missing", true).empty());
  EXPECT_TRUE(Search("", true).empty());

  // The results are appended to; a folder of blanks returns at once, after
  // clearing the stop flag like every call.
  std::atomic<bool> stop{true};
  Paths results{"kept"};
  SearchFiles(stop, &results, " \t ", "*.htm", true, true);
  EXPECT_EQ(results, Paths{"kept"});
  EXPECT_FALSE(stop);
  // The first result stays in front, which shows that a second search adds to the list and does
  // not replace it.
  SearchFiles(stop, &results, root_ + "/pages", "*.htm", true, true);
  EXPECT_EQ(results, (Paths{"kept", expected[0]}));
}

// Names must come out as "/name" and not "//name". The expected list is read from the machine's
// own root folder, so it holds whatever that happens to contain.
TEST_F(SearchFilesTest, RootFolderGetsOneDelimiter) {
  Paths expected;
  for (const auto& entry : fs::directory_iterator("/")) {
    std::error_code ec;
    // status() follows links, so a link to a folder is left out as a folder is. An entry whose
    // status cannot be read counts as no folder and is expected.
    if (!fs::is_directory(entry.status(ec)))
      expected.push_back("/" + entry.path().filename().string());
  }
  std::sort(expected.begin(), expected.end());
  std::atomic<bool> stop{false};
  Paths results;
  SearchFiles(stop, &results, "/", "*", false, false);
  EXPECT_EQ(results, expected);
}

TEST_F(SearchFilesTest, UnreadableFolderYieldsNothing) {
  Make({"A/a.htm", "A/closed/c.htm"});
  // mkdtemp creates the root for its owner alone; the child below, running as another user, could
  // not even enter it without this.
  fs::permissions(root_, fs::perms::all, fs::perm_options::add);
  fs::permissions(fs::path(root_) / "A/closed", fs::perms::none, fs::perm_options::replace);
  const Paths expected = Under({"A/a.htm"});
  if (geteuid() != 0) {
    EXPECT_EQ(Search(root_ + "/A", true), expected);
    // Gives the rights back so that TearDown can empty the folder.
    fs::permissions(fs::path(root_) / "A/closed", fs::perms::owner_all, fs::perm_options::add);
    return;
  }
  // Root reads every folder: search as an ordinary user in a child process.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group has to change first, because after setuid the process no longer has the right to
    // change it.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    // _exit ends the child without the exit handlers and test teardown that belong to the parent,
    // and the result travels in the exit code.
    _exit(Search(root_ + "/A", true) == expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A child killed by a signal has no exit code, so this comes before reading one.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong results, 2: could not drop privileges";
}

// The hook sets the stop flag at one chosen pumping point, as a window's
// handler would while the search pumps messages.
std::atomic<bool>* hookFlag = nullptr;
int hookCalls = 0;
int hookStopAt = 0;
void StopAtChosenCall() {
  // Counting starts at 1, so hookStopAt = 0 matches no call and the hook just counts.
  if (++hookCalls == hookStopAt) *hookFlag = true;
}

// Each SearchFiles call, nested ones included, lowers the stop flag on entry. A stop at point 2 is
// therefore wiped out as B is entered, and all five pages are found. At point 3 the search is
// already inside B, so the flag stays up, B's two pages are kept and C is not entered.
TEST_F(SearchFilesTest, StopFlagAtEachPumpingPoint) {
  // Pumping points, in order: 1 after the second page of A; 2 before entering
  // B; 3 after B's second page; 4, 5 B's entries; 6 before entering C; 7 C's
  // entry; 8 to 10 the other entries of A.
  Make({"A/a1.htm", "A/a2.htm", "A/z.txt", "A/B/b1.htm", "A/B/b2.htm", "A/C/c.htm"});
  const Paths all = Under({"A/a1.htm", "A/a2.htm", "A/B/b1.htm", "A/B/b2.htm", "A/C/c.htm"});
  const struct {
    const char* name;
    int stopAt;
    Paths expected;
  } cases[] = {
      {"stop in the file phase skips every subfolder", 1, Under({"A/a1.htm", "A/a2.htm"})},
      {"a stop just before a nested call is lost: that call clears it", 2, all},
      {"stop in a subfolder's file phase also ends the folders above it", 3,
       Under({"A/a1.htm", "A/a2.htm", "A/B/b1.htm", "A/B/b2.htm"})},
      {"stop in a subfolder's subfolder phase ends the whole search", 4,
       Under({"A/a1.htm", "A/a2.htm", "A/B/b1.htm", "A/B/b2.htm"})},
      {"a stop just before the last nested call is lost as well", 6, all},
      {"no stop: every pumping point is passed", 0, all},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> stop{false};
    // The flag is new for each row, so the pointer has to move with it and the count has to start
    // over.
    hookFlag = &stop;
    hookCalls = 0;
    hookStopAt = c.stopAt;
    SetYieldHook(&StopAtChosenCall);
    Paths results;
    SearchFiles(stop, &results, root_ + "/A", "*.htm", true, true);
    EXPECT_EQ(results, c.expected);
    if (c.stopAt == 0) {
      // One point for A's files, one before B, three in B, one before C, one in C and three more
      // in A make 10.
      EXPECT_EQ(hookCalls, 10);
    }
  }

  // Without a results list the same walk is made; without pumping no hook runs.
  std::atomic<bool> stop{false};
  // The hook is still installed from the loop, whose flag no longer exists, so it needs a live one
  // before the next search.
  hookFlag = &stop;
  hookCalls = 0;
  hookStopAt = 0;
  SearchFiles(stop, nullptr, root_ + "/A", "*.htm", true, true);
  EXPECT_EQ(hookCalls, 10);
  Paths results;
  SearchFiles(stop, &results, root_ + "/A", "*.htm", true, false);
  // The count still stands at 10 from the search before, so this one made no hook call.
  EXPECT_EQ(hookCalls, 10);
  EXPECT_EQ(results, all);
}

// Uses the same counter and call number as the stop hook but raises a separate flag, so the two
// tests differ in nothing but which flag is set.
std::atomic<bool>* hookCancel = nullptr;
void CancelAtChosenCall() {
  if (++hookCalls == hookStopAt) *hookCancel = true;
}

// The cancel flag, unlike the stop flag, is never cleared: a request made
// just before a subfolder is entered still ends the walk.
TEST_F(SearchFilesTest, CancelEndsTheWalkForGood) {
  // The pumping points of StopFlagAtEachPumpingPoint.
  Make({"A/a1.htm", "A/a2.htm", "A/z.txt", "A/B/b1.htm", "A/B/b2.htm", "A/C/c.htm"});
  // Rows 2 and 6 are the telling ones. The same points with the stop flag gave all five pages,
  // while here the walk ends with what had been found before the folder was entered.
  const struct {
    const char* name;
    int cancelAt;
    Paths expected;
  } cases[] = {
      {"in the file phase", 1, Under({"A/a1.htm", "A/a2.htm"})},
      {"just before a nested call: not lost", 2, Under({"A/a1.htm", "A/a2.htm"})},
      {"in a subfolder's file phase", 3,
       Under({"A/a1.htm", "A/a2.htm", "A/B/b1.htm", "A/B/b2.htm"})},
      {"just before the last nested call: not lost", 6,
       Under({"A/a1.htm", "A/a2.htm", "A/B/b1.htm", "A/B/b2.htm"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> stop{false};
    std::atomic<bool> cancel{false};
    hookCancel = &cancel;
    hookCalls = 0;
    hookStopAt = c.cancelAt;
    SetYieldHook(&CancelAtChosenCall);
    Paths results;
    SearchFiles(stop, &results, root_ + "/A", "*.htm", true, true, {}, &cancel);
    EXPECT_EQ(results, c.expected);
    EXPECT_TRUE(cancel) << "never cleared";
  }
  // The hook still points at the last row's flag, which is gone.
  SetYieldHook(nullptr);

  // Set before the search: not even the first folder is listed.
  std::atomic<bool> stop{false};
  // Being const, the flag can be read by the search but not lowered.
  const std::atomic<bool> cancelled{true};
  Paths results;
  SearchFiles(stop, &results, root_ + "/A", "*.htm", true, false, {}, &cancelled);
  EXPECT_EQ(results, Paths{});
}

// A deep tree is walked on a thread with a small stack: the walk's depth must
// not use the call stack.
TEST_F(SearchFilesTest, DeepTreeOnSmallStack) {
  constexpr int kDepth = 1000;
  std::string deep = root_;
  // A thousand times "/d" adds 2000 characters, which keeps the path within the 4096 that Linux
  // allows.
  for (int i = 0; i < kDepth; ++i) deep += "/d";
  fs::create_directories(deep);
  std::ofstream(deep + "/p.htm") << "x";

  // A thread body gets a single pointer, so the folder and the list for the results travel in one
  // struct.
  struct Job {
    std::string folder;
    Paths results;
  } job{root_, {}};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // Spread over 1000 levels, 256 KiB leaves about 262 bytes for each, too little for a recursive
  // call that holds paths and folder listings.
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  // The lambda captures nothing, and so converts to the plain function pointer that pthread_create
  // expects.
  auto body = [](void* arg) -> void* {
    auto* j = static_cast<Job*>(arg);
    std::atomic<bool> stop{false};
    SearchFiles(stop, &j->results, j->folder, "*.htm", true, true);
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, body, &job), 0);
  // The other thread writes job.results, so it must have finished before the list is read, and job
  // has to outlive it.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_EQ(job.results, Paths{deep + "/p.htm"});
}

// The mask *.htm also accepts .html, but *.txt gets no such extra letter. In "abcabd" against
// "*ab?" the first "ab" leads to a dead end, as text remains after the c, so the star has to
// stretch to the second one. "a*a*a" needs three letters a, since a star may match nothing but
// each a needs a character of its own.
TEST(MatchesMaskTest, Cases) {
  const struct {
    const char* name;
    const char* mask;
    bool matches;
  } cases[] = {
      {"index.htm", "*.htm", true},
      {"INDEX.HTM", "*.htm", true},
      {"index.html", "*.htm", true},
      {"Index.HTML", "*.HTM", true},
      {"index.htmx", "*.htm", false},
      {"index.htm~", "*.htm", false},
      {".htm", "*.htm", true},
      {"index.ht", "*.htm", false},
      {"a.htm.txt", "*.htm", false},
      {"page1.htm", "page?.htm", true},
      {"page12.htm", "page?.htm", false},
      {"page.htm", "page?.htm", false},
      {"abcabd", "*ab?", true},
      {"aaa", "a*a*a", true},
      {"aa", "a*a*a", false},
      {"anything", "*", true},
      {"", "*", true},
      {"", "?", false},
      {"a.txt", "*.txt", true},
      {"a.txtl", "*.txt", false},
      {"\xc3\x89.htm", "\xc3\xa9.htm", false},  // only ASCII letters fold
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " vs " << c.mask;
  }
}

}  // namespace
}  // namespace quillmere
