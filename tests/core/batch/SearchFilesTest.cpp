/*
 * Runs the folder search on trees made on the real disk, and the mask matching on plain names.
 * Each search test has a temporary root of its own: make() fills it, search() collects the results
 * and under() turns the expected relative names into full ones. Whole lists are compared, so the
 * order of the results is tested along with their content. Tests that need a stop hook or a list
 * with something already in it call searchFiles themselves, since search() starts with an empty
 * list and sets no hook.
 */
#include "core/batch/SearchFiles.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace quillmere {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<std::string>;

class SearchFilesTest : public ::testing::Test {
 protected:
  // mkdtemp writes the final name over the X's in the string's own buffer, so m_root is taken from
  // the pattern only after the call.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quillmere-search-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_root = pattern;
  }
  // The owner's rights on the root come back first, because nothing can be removed from a folder
  // its owner may not write to. The error code keeps a failed cleanup from throwing.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_root, ec);
  }

  // Makes each relative path under the root: a folder when it ends in '/',
  // else a small file (with the folders above it).
  void make(const Paths& paths) const {
    // A path must not be empty, since its last character decides between folder and file.
    for (const std::string& path : paths) {
      const fs::path full = fs::path(m_root) / path;
      if (path.back() == '/') {
        fs::create_directories(full);
      } else {
        fs::create_directories(full.parent_path());
        std::ofstream(full) << "<p>page</p>";
      }
    }
  }

  Paths search(const std::string& folder, bool recurse, const std::string& mask = "*.htm") const {
    SearchOptions options;
    options.mask = mask;
    options.recurse = recurse;
    Paths results;
    searchFiles(folder, options, results);
    return results;
  }

  // Names are joined as text and not normalised, so a doubled or missing slash in a result makes
  // the comparison fail.
  Paths under(const Paths& relative) const {
    Paths full;
    for (const std::string& path : relative) full.push_back(m_root + "/" + path);
    return full;
  }

  std::string m_root;
};

// The tree is given in the order of creation, expected in the order the search must report, so the
// two may differ on purpose.
struct TreeCase {
  const char* name;
  Paths tree;
  bool recurse;
  Paths expected;
};

// In the byte order row b.htm is made first, yet the result is B, _, a, b and last the name that
// starts with byte 0xc3. In the row with a folder called x.htm, z.htm comes before x.htm/y.htm,
// because a folder's own files precede anything found below it.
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
    // The rows share the folder A, so pages left from one row would turn up in the results of the
    // next.
    fs::remove_all(fs::path(m_root) / "A");
    make(c.tree);
    EXPECT_EQ(search(m_root + "/A", c.recurse), under(c.expected));
  }
}

TEST_F(SearchFilesTest, RecordsEveryNonFolderEntryAndFollowsNoFolderLink) {
  make({"A/plain.htm", "A/locked.htm", "target/t.htm"});
  const fs::path a = fs::path(m_root) / "A";
  ASSERT_EQ(mkfifo((a / "fifo.htm").c_str(), 0600), 0);
  fs::permissions(a / "locked.htm", fs::perms::owner_read, fs::perm_options::replace);
  fs::create_symlink(a / "plain.htm", a / "link.htm");
  fs::create_symlink(a / "gone", a / "broken.htm");
  fs::create_directory_symlink(a, a / "loop.htm");  // a cycle back to A
  fs::create_directory_symlink(fs::path(m_root) / "target", a / "elsewhere");

  EXPECT_EQ(search(a.string(), true),
            under({"A/broken.htm", "A/fifo.htm", "A/link.htm", "A/locked.htm", "A/plain.htm"}));
}

// A trailing slash must not show up doubled in the results. With a blank in front the name no
// longer starts with a slash, so it is a relative name of a folder that does not exist.
TEST_F(SearchFilesTest, FolderSpellings) {
  make({"pages/x.htm"});
  const Paths expected = under({"pages/x.htm"});
  EXPECT_EQ(search(m_root + "/pages", true), expected);
  EXPECT_EQ(search(m_root + "/pages/", true), expected);
  EXPECT_TRUE(search(" " + m_root + "/pages", true).empty()) << "a leading blank is kept";
  EXPECT_TRUE(search(m_root + "/missing", true).empty());
  EXPECT_TRUE(search("", true).empty());

  // The results are appended to; a folder of blanks returns at once, before
  // anything is asked.
  for (const std::string blank : {"", " \t ", "\n"}) {
    SearchOptions options;
    options.recurse = true;
    int asked = 0;
    // Counts the question and always answers no, as the count is never below zero.
    options.stopRequested = [&] { return ++asked < 0; };
    Paths results{"kept"};
    searchFiles(blank, options, results);
    EXPECT_EQ(results, Paths{"kept"});
    EXPECT_EQ(asked, 0);
    // The same options and list are used again: the new page lands behind "kept", which shows that
    // a search does not clear the list.
    searchFiles(m_root + "/pages", options, results);
    EXPECT_EQ(results, (Paths{"kept", expected[0]}));
  }
}

TEST_F(SearchFilesTest, RootFolderGetsOneDelimiter) {
  Paths expected;
  // The expected names are read from the machine's own root folder. status() follows links, so a
  // link to a folder is left out just as the search leaves it out, while a broken link is no
  // folder and stays in. The names must read "/x" and not "//x".
  for (const auto& entry : fs::directory_iterator("/")) {
    std::error_code ec;
    if (!fs::is_directory(entry.status(ec)))
      expected.push_back("/" + entry.path().filename().string());
  }
  std::sort(expected.begin(), expected.end());
  SearchOptions options;
  options.mask = "*";
  Paths results;
  searchFiles("/", options, results);
  EXPECT_EQ(results, expected);
}

// A folder that cannot be read is passed over without an error, and the pages beside it are still
// found. File modes do not bind root, so when the test runs as root the search has to happen under
// another user.
TEST_F(SearchFilesTest, UnreadableFolderYieldsNothing) {
  make({"A/a.htm", "A/closed/c.htm"});
  // mkdtemp makes the root for its owner alone; the child, running as another user, must be able
  // to pass through it.
  fs::permissions(m_root, fs::perms::all, fs::perm_options::add);
  fs::permissions(fs::path(m_root) / "A/closed", fs::perms::none, fs::perm_options::replace);
  const Paths expected = under({"A/a.htm"});
  if (geteuid() != 0) {
    EXPECT_EQ(search(m_root + "/A", true), expected);
    // Without this, cleanup as an ordinary user could not empty the folder.
    fs::permissions(fs::path(m_root) / "A/closed", fs::perms::owner_all, fs::perm_options::add);
    return;
  }
  // Root reads every folder: search as an ordinary user in a child process.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group has to change first, because after setuid the process no longer has the right to
    // do it. _exit ends the child at once, without running the exit handlers it inherited from the
    // test program.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    _exit(search(m_root + "/A", true) == expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The exit status means something only if the child ended by itself and was not killed by a
  // signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong results, 2: could not drop privileges";
}

// The search asks whether to stop before every entry it handles; once told
// yes, it ends at once, in whatever folder it is.
TEST_F(SearchFilesTest, StopIsHonouredAtEveryEntry) {
  // Questions, in order: 1 after reading A; 2, 3 before recording a1, a2;
  // 4 before entering B; 5 after reading B; 6, 7 before recording b1, b2;
  // 8, 9 B's entries; 10 before entering C; 11 after reading C; 12 before
  // recording c; 13 C's entry; 14 to 16 the other entries of A.
  make({"A/a1.htm", "A/a2.htm", "A/z.txt", "A/B/b1.htm", "A/B/b2.htm", "A/C/c.htm"});
  const Paths all = under({"A/a1.htm", "A/a2.htm", "A/B/b1.htm", "A/B/b2.htm", "A/C/c.htm"});
  const Paths beforeC = under({"A/a1.htm", "A/a2.htm", "A/B/b1.htm", "A/B/b2.htm"});
  const struct {
    const char* name;
    int stopAt;
    Paths expected;
  } cases[] = {
      {"stop once the first folder is read: nothing", 1, {}},
      {"stop in the file phase records no further file", 3, under({"A/a1.htm"})},
      {"stop before a subfolder is entered: it is not", 4, under({"A/a1.htm", "A/a2.htm"})},
      {"stop in a subfolder's file phase ends the folders above it", 7,
       under({"A/a1.htm", "A/a2.htm", "A/B/b1.htm"})},
      {"stop just before the last subfolder: it is not searched", 10, beforeC},
      {"stop in the last subfolder's file phase", 12, beforeC},
      {"no stop: every entry is asked about", 0, all},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    SearchOptions options;
    options.recurse = true;
    // Says yes exactly once, at question stopAt. A search that went on after that would get no
    // again and ask further, which the count below brings to light. With stopAt 0 the answer is
    // never yes, as the count starts at 1. For stopAt 7, b1 was recorded after question 6 and b2
    // is not.
    options.stopRequested = [&] { return ++asked == c.stopAt; };
    Paths results;
    searchFiles(m_root + "/A", options, results);
    EXPECT_EQ(results, c.expected);
    if (c.stopAt == 0) {
      EXPECT_EQ(asked, 16);
    } else {
      EXPECT_EQ(asked, c.stopAt) << "asked again after the stop";
    }
  }
}

// A deep tree is walked on a thread with a small stack: the walk's depth must
// not use the call stack.
TEST_F(SearchFilesTest, DeepTreeOnSmallStack) {
  constexpr int kDepth = 1000;
  std::string deep = m_root;
  for (int i = 0; i < kDepth; ++i) deep += "/d";
  fs::create_directories(deep);
  std::ofstream(deep + "/p.htm") << "x";

  struct Job {
    std::string folder;
    Paths results;
  } job{m_root, {}};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // 256 KiB over 1000 levels leaves about 262 bytes for each, too little for a walk that calls
  // itself once per folder.
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  // The lambda captures nothing, so it converts to the plain function pointer that pthread_create
  // takes; the job reaches it through the void pointer. The results are read only after the join,
  // when the thread no longer writes to them.
  auto body = [](void* arg) -> void* {
    auto* j = static_cast<Job*>(arg);
    SearchOptions options;
    options.recurse = true;
    searchFiles(j->folder, options, j->results);
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, body, &job), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_EQ(job.results, Paths{deep + "/p.htm"});
}

// A further "l" is accepted after .htm only: index.html fits *.htm, but a.txtl does not fit *.txt.
// In "abcabd" against "*ab?" the first "ab" leads nowhere, as "abd" is left over, so the star has
// to try again and take "abc". A "?" needs exactly one character, so it matches neither an empty
// name nor the missing digit in page.htm.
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
    EXPECT_EQ(matchesMask(c.name, c.mask), c.matches) << c.name << " vs " << c.mask;
  }
}

}  // namespace
}  // namespace quillmere
