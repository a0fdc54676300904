// The command line is safe with the user's files: names mean what the system
// means by them, nothing outside the destination changes, sources and cleaned
// copies are never overwritten by accident, permissions are kept, and the
// totals are those of what was written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// One run of the command line written as data: how the tree looks before, what is run and from
// where, and what must hold afterwards. Cases that leave out the last field get false and so skip
// the comparison of the whole tree.
struct Case {
  const char* name;
  std::function<void(const TempTree&)> setUp;
  std::string cwd;  // relative to the tree
  std::vector<std::string> args;
  int status;
  // The word ROOT in a line stands for the tree's path, which is known only once the tree exists.
  // The lines have to come in this order.
  std::vector<std::string> errLines;  // the whole of standard error, "quillmere-cli: " left out
  Files after;                        // files that must hold these bytes afterwards
  std::vector<std::string> absent;    // names that must not exist afterwards
  bool nothingWritten = false;        // the tree must be exactly as before
};

// Every case gets a tree of its own, so no case sees what another wrote.
void runCase(const Case& c) {
  SCOPED_TRACE(c.name);
  TempTree tree;
  c.setUp(tree);
  // Taken after the set-up and before the run, so the comparison at the end shows only what the
  // run did.
  const std::string before = tree.snapshot();
  const CliResult result = runCli(c.args, tree.path(c.cwd));
  EXPECT_EQ(result.status, c.status) << result.err;
  std::string err;
  // The line is a copy because the replacement below edits it, while the case is const.
  for (std::string line : c.errLines) {
    for (std::size_t at = 0; (at = line.find("ROOT", at)) != std::string::npos;) {
      line.replace(at, 4, tree.root());
    }
    err += "quillmere-cli: " + line + "\n";
  }
  EXPECT_EQ(result.err, err);
  for (const auto& [name, bytes] : c.after) EXPECT_EQ(tree.read(name), bytes) << name;
  for (const std::string& name : c.absent) EXPECT_FALSE(tree.exists(name)) << name;
  if (c.nothingWritten) {
    EXPECT_EQ(tree.snapshot(), before) << "something was written";
  }
}

const std::string kA = scriptPage("a");
const std::string kCleanA = cleanedScriptPage("a");

// A ".." after a linked folder means the folder above the link's target, as
// for `cat linkdir/../top.htm`.
TEST(SafeWithFilesTest, NamesAreTheFilesTheSystemResolves) {
  // linkdir in src leads to the folder "other" at the top, so linkdir/../top.htm is the top's own
  // top.htm. Striking out "linkdir/.." as text would give src/top.htm instead. Pages exist at both
  // places with different text or different parents, so a wrong choice shows.
  const auto tree = [](const TempTree& t) {
    t.write("top.htm", scriptPage("top"));
    t.write("src/top.htm", scriptPage("src top"));
    t.write("src/p.htm", kA);
    t.write("site/a.htm", kA);
    t.write("src/site/a.htm", kA);
    t.write("other/p.htm", kA);
    // The target is relative to src, where the link lies: src/../other is "other" at the top.
    fs::create_directory_symlink("../other", t.path("src/linkdir"));
  };
  // The first three cases follow the link and must leave the namesake under src untouched or
  // absent. The last has no ".." and keeps the typed folder name, so the output is o/linkdir/p.htm
  // and not o/other/p.htm.
  const Case cases[] = {
      {"a page",
       tree,
       "src",
       {"-i", "linkdir/../top.htm"},
       0,
       {},
       {{"top.htm", cleanedScriptPage("top")}, {"src/top.htm", scriptPage("src top")}},
       {}},
      {"a destination",
       tree,
       "src",
       {"-q", "-s", "flat", "-o", "linkdir/../out", "p.htm"},
       0,
       {},
       {{"out/p.htm", kCleanA}},
       {"src/out"}},
      {"a folder",
       tree,
       "src",
       {"-q", "-i", "-r", "linkdir/../site"},
       0,
       {},
       {{"site/a.htm", kCleanA}, {"src/site/a.htm", kA}},
       {}},
      {"names of a linked folder stay as written",
       tree,
       "src",
       {"-q", "-o", "../o", "linkdir/p.htm"},
       0,
       {},
       {{"o/linkdir/p.htm", kCleanA}},
       {"o/other"}},
  };
  for (const Case& c : cases) runCase(c);
}

// These failures surface at the single output, not as a refusal of the whole run, so the status is
// 1 and not 2. Both cases compare the entire tree as well, which also catches stray files inside
// the destination.
TEST(SafeWithFilesTest, NothingOutsideTheDestinationChanges) {
  const Case cases[] = {
      {"an output name that is a link to a file outside",
       [](const TempTree& t) {
         t.write("a.htm", kA);
         t.write("precious.txt", "precious\n");
         fs::create_directories(t.path("dest"));
         // Flat output puts the page at dest/a.htm, which is this link; writing through it would
         // replace the text of precious.txt.
         fs::create_symlink("../precious.txt", t.path("dest/a.htm"));
       },
       "",
       {"-q", "-s", "flat", "-o", "dest", "a.htm"},
       1,
       {"a.htm: output is a symbolic link: dest/a.htm"},
       {{"precious.txt", "precious\n"}},
       {},
       true},
      {"an output folder that is a link out of the destination",
       [](const TempTree& t) {
         t.write("sub/a.htm", kA);
         fs::create_directories(t.path("elsewhere"));
         fs::create_directories(t.path("dest"));
         // With -s parent the page belongs at dest/sub/a.htm, which through this link would be
         // elsewhere/a.htm.
         fs::create_directory_symlink("../elsewhere", t.path("dest/sub"));
       },
       "",
       {"-q", "-s", "parent", "-o", "dest", "sub/a.htm"},
       1,
       {"dest/sub: the folder leads outside the destination through a symbolic link; "
        "1 page not written"},
       {},
       {"elsewhere/a.htm"},
       true},
  };
  for (const Case& c : cases) runCase(c);
}

// Without -i, a run whose output would be a source page itself, or in which
// two pages share an output, is refused before anything is written.
TEST(SafeWithFilesTest, RunsThatWouldOverwriteAreRefusedBeforeWriting) {
  const auto site = [](const TempTree& t) {
    t.write("site/p.htm", kA);
    t.write("site/q.htm", kA);
  };
  // The two pages share the file name index.html and the folder name 01 and differ only by year.
  // Flat and parent layouts therefore both collide, at out/index.html and out/01/index.html, while
  // the relative layout keeps the year and does not.
  const auto blog = [](const TempTree& t) {
    t.write("blog/2023/01/index.html", scriptPage("2023"));
    t.write("blog/2024/01/index.html", scriptPage("2024"));
  };
  // The endings that the two kinds of refusal share; each names the option that would let the run
  // go ahead.
  const std::string own = "; give -i (--in-place) to clean pages where they are";
  const std::string shared = "; -s relative would keep them apart";
  // From inside "site", -s parent with -o .. gives ../site/p.htm, the very page being read. Every
  // such page is reported, not just the first. In a collision the later page is the one named,
  // with the earlier page that already holds the output. All refusals end with status 2 and an
  // unchanged tree, dry runs included; the two cases with status 0 show what stays allowed.
  const Case cases[] = {
      {"-o .. with the pages' folder its parent",
       site,
       "site",
       {"-s", "parent", "-o", "..", "p.htm", "q.htm"},
       2,
       {"p.htm: the output is the page itself: ../site/p.htm" + own,
        "q.htm: the output is the page itself: ../site/q.htm" + own},
       {},
       {},
       true},
      {"a dry run is refused the same way",
       site,
       "site",
       {"-n", "-s", "parent", "-o", "..", "p.htm"},
       2,
       {"p.htm: the output is the page itself: ../site/p.htm" + own},
       {},
       {},
       true},
      {"a folder run into the folder above",
       site,
       "",
       {"-s", "parent", "-o", ".", "site"},
       2,
       {"site/p.htm: the output is the page itself: ./site/p.htm" + own,
        "site/q.htm: the output is the page itself: ./site/q.htm" + own},
       {},
       {},
       true},
      {"two pages with one output folder name",
       blog,
       "",
       {"-s", "parent", "-o", "out", "blog/2023/01/index.html", "blog/2024/01/index.html"},
       2,
       {"blog/2024/01/index.html: would overwrite the cleaned copy of blog/2023/01/index.html: "
        "out/01/index.html" +
        shared},
       {},
       {},
       true},
      {"two pages flat",
       blog,
       "",
       {"-s", "flat", "-o", "out", "blog/2023/01/index.html", "blog/2024/01/index.html"},
       2,
       {"blog/2024/01/index.html: would overwrite the cleaned copy of blog/2023/01/index.html: "
        "out/index.html" +
        shared},
       {},
       {},
       true},
      {"two folders of one name",
       blog,
       "",
       {"-o", "out", "blog/2023/01", "blog/2024/01"},
       2,
       {"blog/2024/01/index.html: would overwrite the cleaned copy of blog/2023/01/index.html: "
        "out/01/index.html" +
        shared},
       {},
       {},
       true},
      {"the default layout keeps pages apart",
       blog,
       "",
       {"-q", "-o", "out", "blog/2023/01/index.html", "blog/2024/01/index.html"},
       0,
       {},
       {{"out/blog/2023/01/index.html", cleanedScriptPage("2023")},
        {"out/blog/2024/01/index.html", cleanedScriptPage("2024")}},
       {}},
      {"collisions in a dry run",
       blog,
       "",
       {"-n", "-s", "flat", "-o", "out", "blog/2023/01/index.html", "blog/2024/01/index.html"},
       2,
       {"blog/2024/01/index.html: would overwrite the cleaned copy of blog/2023/01/index.html: "
        "out/index.html" +
        shared},
       {},
       {},
       true},
      {"in place is what -i is for",
       site,
       "site",
       {"-q", "-i", "p.htm"},
       0,
       {},
       {{"site/p.htm", kCleanA}},
       {}},
  };
  for (const Case& c : cases) runCase(c);
}

// The mask drops the file type and keeps the permission bits with set-user-ID, set-group-ID and
// sticky. If stat fails, the zeroed struct makes the result 0.
mode_t modeOf(const TempTree& tree, const std::string& name) {
  struct stat st {};
  EXPECT_EQ(::stat(tree.path(name).c_str(), &st), 0) << name;
  return st.st_mode & 07777;
}

// All three pages go through one run. A mode the owner can write to is kept exactly, while the
// read-only page gains the owner's write bit: 0444 becomes 0644.
TEST(SafeWithFilesTest, InPlaceKeepsModeOwnerAndGroup) {
  TempTree tree;
  const struct {
    const char* name;
    mode_t before, after;
  } cases[] = {
      {"private.htm", 0600, 0600},
      {"group.htm", 0640, 0640},
      {"readonly.htm", 0444, 0644},
  };
  std::vector<std::string> args = {"-q", "-i"};
  for (const auto& c : cases) {
    tree.write(c.name, kA);
    // The mode is set explicitly because that of a newly made file depends on the umask the tests
    // run under.
    ASSERT_EQ(::chmod(tree.path(c.name).c_str(), c.before), 0);
    args.push_back(c.name);
  }
  // Only root may give a file to another user, so ownership is tested only then; modes and
  // contents are checked for everyone.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(tree.path("group.htm").c_str(), 65534, 65534), 0);
  }
  const CliResult result = runCli(args, tree.root());
  EXPECT_EQ(result.status, 0) << result.err;
  for (const auto& c : cases) {
    EXPECT_EQ(tree.read(c.name), kCleanA) << c.name;
    EXPECT_EQ(modeOf(tree, c.name), c.after) << c.name;
  }
  if (root) {
    struct stat st {};
    ASSERT_EQ(::stat(tree.path("group.htm").c_str(), &st), 0);
    // A file that root newly creates normally belongs to root, so these ids show that the owner
    // and group were carried over if the page was replaced by a new file.
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }
}

// As cp -r makes them: a new copy has its source's permission bits less the
// umask, so a private page stays private and a script keeps its execute bit.
TEST(SafeWithFilesTest, NewOutputsKeepTheSourcesPermissionsLessTheUmask) {
  // The expected mode is source & ~umask within the nine permission bits: 0666 under 022 gives
  // 0644, and 0644 under 027 gives 0640. 0604 stays as it is under 022 because the mask takes away
  // only write bits.
  const struct {
    mode_t source, umask, written;
  } cases[] = {
      {0600, 027, 0600}, {0644, 027, 0640}, {0666, 022, 0644},
      {0755, 022, 0755}, {0604, 022, 0604}, {04755, 022, 0755},  // no set-user-ID without -p
  };
  for (const auto& c : cases) {
    // The trace shows the modes in decimal: 0600 under umask 027 reads "384 under umask 23".
    SCOPED_TRACE(std::to_string(c.source) + " under umask " + std::to_string(c.umask));
    // A new tree for each case makes out/p.htm a new file every time, so no mode left by an
    // earlier output can play a part.
    TempTree tree;
    tree.write("p.htm", kA);
    ASSERT_EQ(::chmod(tree.path("p.htm").c_str(), c.source), 0);
    // The umask belongs to the whole process and passes to its children, so it is changed just
    // around the run and then put back for the tests that follow.
    const mode_t mask = ::umask(c.umask);
    const CliResult result = runCli({"-q", "-s", "flat", "-o", "out", "p.htm"}, tree.root());
    ::umask(mask);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(modeOf(tree, "out/p.htm"), c.written);
  }
}

// The summary is the sum of the -v lines, which name only the pages written.
TEST(SafeWithFilesTest, TotalsAreThoseOfThePagesWritten) {
  // Both cases use this tree but write to different folders, out and out2, so the second does not
  // meet the first one's output.
  TempTree tree;
  tree.write("ok.htm", kA);
  tree.write("stuck.htm", scriptPage("stuck"));
  tree.write("blocked/b.htm", scriptPage("b"));
  fs::create_directories(tree.path("out/stuck.htm"));  // a folder where the page should go
  // With -s parent, b.htm needs the folder out2/blocked, and a file of that name prevents it from
  // being made.
  tree.write("out2/blocked", "a file where a folder should be");
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string failure;
    // With -s parent a page at the top of the tree goes under the name of the folder it lies in,
    // here the tree's own root, so that name is worked out at run time.
    std::string written;  // where ok.htm went
  } cases[] = {
      {"a page that cannot be written",
       {"-v", "-s", "flat", "-o", "out", "ok.htm", "stuck.htm"},
       "out/stuck.htm: cannot write the cleaned page: ",
       "out/ok.htm"},
      {"a page whose folder cannot be made",
       {"-v", "-s", "parent", "-o", "out2", "ok.htm", "blocked/b.htm"},
       "out2/blocked: cannot create the folder: ",
       "out2/" + fs::path(tree.root()).filename().string() + "/ok.htm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult result = runCli(c.args, tree.root());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind("quillmere-cli: " + c.failure, 0), 0u) << result.err;
    // Each run has two pages with one script each, but the totals say 1 script: "2 pages: 1
    // cleaned, 0 unchanged, 1 failed; Script removed: 1; ...". The failed page counts as failed,
    // adds nothing to the removals and gets no -v line.
    EXPECT_EQ(result.out,
              "ok.htm -> " + c.written + ": " + scriptsSummary(1) + pagesSummary(1, 0, 1, 1));
  }
}

}  // namespace
}  // namespace quillmere::test
