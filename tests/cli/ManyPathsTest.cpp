// Folders and pages mixed on one command line, lists of names, excluded
// names, and the other files of a saved site copied beside its pages.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Checks runs that mix folders, pages and lists of names, and runs that copy a site's other files.
// SetUp makes two folders that both hold an a.htm with different text, so a mix-up between them
// shows in the contents, and a loose folder with pages and a text file. Tests that feed names
// through standard input fill a CliCall; the others pass arguments and a working folder directly.
// The output tree is then compared with a map of paths and contents, and links are checked apart
// because the map leaves them out.
class ManyPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_tree.write("one/a.htm", scriptPage("one a"));
    m_tree.write("one/sub/b.htm", scriptPage("one b"));
    m_tree.write("two/a.htm", scriptPage("two a"));
    m_tree.write("loose/p.htm", scriptPage("p"));
    m_tree.write("loose/q.html", scriptPage("q"));
    m_tree.write("loose/notes.txt", "notes");
  }
  TempTree m_tree;
};

TEST_F(ManyPathsTest, FoldersAndPagesLandWhereCpWouldPutThem) {
  const std::string full = m_tree.root().substr(1) + "/";
  // A folder's pages go under the folder's name, and a named page under its path as given. A
  // folder on the command line is searched, but the same name in a list is passed over, as is a
  // text file: neither prints a message nor changes the status, and blank lines are skipped.
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string input;  // standard input, for --files-from -
    Files expected;
  } cases[] = {
      {"folders by name, pages by their path",
       {"-o", "out", "one", "two", "loose/p.htm"},
       "",
       {{"one/a.htm", cleanedScriptPage("one a")},
        {"two/a.htm", cleanedScriptPage("two a")},
        {"loose/p.htm", cleanedScriptPage("p")}}},
      {"a folder's subfolders with -r",
       {"-r", "-o", "out", "one", "loose/q.html"},
       "",
       {{"one/a.htm", cleanedScriptPage("one a")},
        {"one/sub/b.htm", cleanedScriptPage("one b")},
        {"loose/q.html", cleanedScriptPage("q")}}},
      {"a page reached twice is cleaned once, where it was reached first",
       {"-o", "out", "one", "one/a.htm", "./one/a.htm"},
       "",
       {{"one/a.htm", cleanedScriptPage("one a")}}},
      {"a list of names, one a line; what is not a page is passed over",
       {"-o", "out", "--files-from", "-"},
       "loose/p.htm\nloose\nloose/notes.txt\n\none/sub/b.htm\n",
       {{"loose/p.htm", cleanedScriptPage("p")}, {"one/sub/b.htm", cleanedScriptPage("one b")}}},
      {"a list written on Windows: its lines end in CR LF",
       {"-o", "out", "--files-from", "-"},
       "loose/p.htm\r\n\r\none/sub/b.htm\r\n",
       {{"loose/p.htm", cleanedScriptPage("p")}, {"one/sub/b.htm", cleanedScriptPage("one b")}}},
      {"a list of NUL-ended names beside a folder",
       {"-o", "out", "--files-from", "-", "-0", "two"},
       std::string("loose/q.html\0one/a.htm\0", 24),
       {{"two/a.htm", cleanedScriptPage("two a")},
        {"loose/q.html", cleanedScriptPage("q")},
        {"one/a.htm", cleanedScriptPage("one a")}}},
      {"a page given by its whole name goes under it",
       {"-o", "out", m_tree.path("loose/p.htm")},
       "",
       {{full + "loose/p.htm", cleanedScriptPage("p")}}},
      {"excluded folders are not entered, excluded pages not taken",
       {"-r", "-o", "out", "--exclude", "sub", "--exclude=q.*", "one", "loose", "two/a.htm"},
       "",
       {{"one/a.htm", cleanedScriptPage("one a")},
        {"loose/p.htm", cleanedScriptPage("p")},
        {"two/a.htm", cleanedScriptPage("two a")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, because the comparison covers the whole folder.
    fs::remove_all(m_tree.path("out"));
    CliCall call;
    call.args = c.args;
    call.cwd = m_tree.root();
    call.input = c.input;
    const CliResult result = runCli(call);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Each page here has one script, so one number gives both pages and scripts. It also shows
    // that a page reached by several names is counted once.
    const int pages = static_cast<int>(c.expected.size());
    EXPECT_EQ(result.out, pagesSummary(pages, 0, 0, pages));
    EXPECT_EQ(m_tree.files("out"), c.expected);
  }
}

// Outside the current folder, a page goes under its whole path; inside it,
// under the path as given.
TEST_F(ManyPathsTest, PageOutsideTheCurrentFolderGoesUnderItsWholePath) {
  // The tool runs inside loose/, so ../out is the tree's own out folder. Joined as given,
  // ../out/../one/a.htm would be the source page itself; its absolute path without the leading
  // slash keeps the output below out.
  const CliResult result =
      runCli({"-q", "-o", "../out", "../one/a.htm", "p.htm"}, m_tree.path("loose"));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(m_tree.files("out"),
            (Files{{m_tree.root().substr(1) + "/one/a.htm", cleanedScriptPage("one a")},
                   {"p.htm", cleanedScriptPage("p")}}));
}

TEST_F(ManyPathsTest, NamesFromFindWithNulsMayHoldLineBreaks) {
  m_tree.write("odd/new\nline.htm", scriptPage("n"));
  CliCall call;
  call.args = {"-i", "-q", "--files-from", "-", "-0"};
  call.cwd = m_tree.root();
  // The length is given because a string built from the literal alone would stop at the NUL: 16
  // bytes of name and the NUL that ends it make 17. Read one name a line, this would be two names.
  call.input = std::string("odd/new\nline.htm\0", 17);
  const CliResult result = runCli(call);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(m_tree.read("odd/new\nline.htm"), cleanedScriptPage("n"));
}

// A name in a list that does not exist is a failure, unlike a folder or a text file there. The CR
// LF round also shows that the CR is taken off: left on, it would make loose/p.htm a missing name
// as well.
TEST_F(ManyPathsTest, ListFileThatNamesMissingPagesFailsThem) {
  for (const std::string lineEnd : {"\n", "\r\n"}) {
    SCOPED_TRACE(lineEnd.size() == 1 ? "LF" : "CR LF");
    fs::remove_all(m_tree.path("out"));
    m_tree.write("list.txt", "loose/p.htm" + lineEnd + "loose/gone.htm" + lineEnd);
    const CliResult result = runCli({"-o", "out", "--files-from", "list.txt"}, m_tree.root());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "quillmere-cli: loose/gone.htm: passed over: no such file\n");
    EXPECT_EQ(result.out, pagesSummary(1, 0, 1, 1));
    EXPECT_EQ(m_tree.read("out/loose/p.htm"), cleanedScriptPage("p"));
  }
}

TEST_F(ManyPathsTest, CopyOthersCopiesFilesAndLinksAsCpDoes) {
  m_tree.write("one/style.css", "body{}");
  // The length keeps the bytes from the NUL on, so a copy that treats the file as text and stops
  // there would fail.
  m_tree.write("one/sub/img.png", std::string("\x89PNG\0\x01", 6));
  fs::create_symlink("style.css", m_tree.path("one/alias.css"));
  fs::create_directory_symlink("sub", m_tree.path("one/sublink"));
  // Opening a FIFO to read waits for a writer, and there is none here, so a run that tried to copy
  // it would hang.
  ASSERT_EQ(::mkfifo(m_tree.path("one/pipe").c_str(), 0600), 0);
  m_tree.write("one/skip.bak", "excluded");

  const CliResult result =
      runCli({"-r", "-o", "out", "--copy-others", "--exclude", "*.bak", "one"}, m_tree.root());
  EXPECT_EQ(result.status, 0) << result.err;
  // The FIFO is named on standard error, yet the status stays 0: something that cannot be copied
  // is not a failed page. The four copies in the summary are style.css, img.png and the two links;
  // skip.bak is excluded and appears in no count.
  EXPECT_EQ(result.err, "quillmere-cli: one/pipe: not copied: a FIFO, socket or device\n");
  EXPECT_EQ(result.out,
            "2 pages: 2 cleaned, 0 unchanged, 0 failed; 4 other files copied; "
            "1 passed over; " +
                scriptsSummary(2))
      << "copies are not pages";
  EXPECT_EQ(m_tree.files("out"), (Files{{"one/a.htm", cleanedScriptPage("one a")},
                                        {"one/sub/b.htm", cleanedScriptPage("one b")},
                                        {"one/style.css", "body{}"},
                                        {"one/sub/img.png", std::string("\x89PNG\0\x01", 6)}}));
  // The links must keep their text as it was. Being relative, they then lead to the copies beside
  // them in out/one and not back to the source.
  EXPECT_EQ(fs::read_symlink(m_tree.path("out/one/alias.css")), "style.css");
  EXPECT_EQ(fs::read_symlink(m_tree.path("out/one/sublink")), "sub");
  EXPECT_FALSE(fs::exists(fs::symlink_status(m_tree.path("out/one/pipe"))));

  // Without the option, and in a dry run, only pages.
  fs::remove_all(m_tree.path("out"));
  // Just the two pages are expected, since neither the stylesheet nor skip.bak is a page.
  EXPECT_EQ(runCli({"-q", "-r", "-o", "out", "one"}, m_tree.root()).status, 0);
  EXPECT_EQ(m_tree.files("out").size(), 2u);
  fs::remove_all(m_tree.path("out"));
  EXPECT_EQ(runCli({"-q", "-n", "-r", "-o", "out", "--copy-others", "one"}, m_tree.root()).status,
            0);
  // A dry run does not even make the destination folder.
  EXPECT_FALSE(m_tree.exists("out"));
}

TEST_F(ManyPathsTest, CopyIntoALinkInTheDestinationIsRefused) {
  m_tree.write("one/style.css", "body{}");
  m_tree.write("precious.txt", "precious");
  fs::create_directories(m_tree.path("out/one"));
  // The target is resolved from out/one, so two steps up lead to precious.txt in the tree's root.
  // A copy that wrote through the link would overwrite that file, outside the destination.
  fs::create_symlink("../../precious.txt", m_tree.path("out/one/style.css"));
  const CliResult result = runCli({"-q", "-o", "out", "--copy-others", "one"}, m_tree.root());
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("output is a symbolic link"), std::string::npos) << result.err;
  EXPECT_EQ(m_tree.read("precious.txt"), "precious");
}

}  // namespace
}  // namespace quillmere::test
