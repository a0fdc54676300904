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

class ManyPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.Write("one/a.htm", ScriptPage("one a"));
    tree_.Write("one/sub/b.htm", ScriptPage("one b"));
    tree_.Write("two/a.htm", ScriptPage("two a"));
    tree_.Write("loose/p.htm", ScriptPage("p"));
    tree_.Write("loose/q.html", ScriptPage("q"));
    tree_.Write("loose/notes.txt", "notes");
  }
  TempTree tree_;
};

TEST_F(ManyPathsTest, FoldersAndPagesLandWhereCpWouldPutThem) {
  const std::string full = tree_.root().substr(1) + "/";
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string input;  // standard input, for --files-from -
    Files expected;
  } cases[] = {
      {"folders by name, pages by their path",
       {"-o", "out", "one", "two", "loose/p.htm"},
       "",
       {{"one/a.htm", CleanedScriptPage("one a")},
        {"two/a.htm", CleanedScriptPage("two a")},
        {"loose/p.htm", CleanedScriptPage("p")}}},
      {"a folder's subfolders with -r",
       {"-r", "-o", "out", "one", "loose/q.html"},
       "",
       {{"one/a.htm", CleanedScriptPage("one a")},
        {"one/sub/b.htm", CleanedScriptPage("one b")},
        {"loose/q.html", CleanedScriptPage("q")}}},
      {"a page reached twice is cleaned once, where it was reached first",
       {"-o", "out", "one", "one/a.htm", "./one/a.htm"},
       "",
       {{"one/a.htm", CleanedScriptPage("one a")}}},
      {"a list of names, one a line; what is not a page is passed over",
       {"-o", "out", "--files-from", "-"},
       "loose/p.htm\nloose\nloose/notes.txt\n\none/sub/b.htm\n",
       {{"loose/p.htm", CleanedScriptPage("p")}, {"one/sub/b.htm", CleanedScriptPage("one b")}}},
      {"a list written on Windows: its lines end in CR LF",
       {"-o", "out", "--files-from", "-"},
       "loose/p.htm\r\n\r\none/sub/b.htm\r\n",
       {{"loose/p.htm", CleanedScriptPage("p")}, {"one/sub/b.htm", CleanedScriptPage("one b")}}},
      {"a list of NUL-ended names beside a folder",
       {"-o", "out", "--files-from", "-", "-0", "two"},
       std::string("loose/q.html\0one/a.htm\0", 24),
       {{"two/a.htm", CleanedScriptPage("two a")},
        {"loose/q.html", CleanedScriptPage("q")},
        {"one/a.htm", CleanedScriptPage("one a")}}},
      {"a page given by its whole name goes under it",
       {"-o", "out", tree_.Path("loose/p.htm")},
       "",
       {{full + "loose/p.htm", CleanedScriptPage("p")}}},
      {"excluded folders are not entered, excluded pages not taken",
       {"-r", "-o", "out", "--exclude", "sub", "--exclude=q.*", "one", "loose", "two/a.htm"},
       "",
       {{"one/a.htm", CleanedScriptPage("one a")},
        {"loose/p.htm", CleanedScriptPage("p")},
        {"two/a.htm", CleanedScriptPage("two a")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(tree_.Path("out"));
    CliCall call;
    call.args = c.args;
    call.cwd = tree_.root();
    call.input = c.input;
    const CliResult result = RunCli(call);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const int pages = static_cast<int>(c.expected.size());
    EXPECT_EQ(result.out, PagesSummary(pages, 0, 0, pages));
    EXPECT_EQ(tree_.Files("out"), c.expected);
  }
}

// Outside the current folder, a page goes under its whole path; inside it,
// under the path as given.
TEST_F(ManyPathsTest, PageOutsideTheCurrentFolderGoesUnderItsWholePath) {
  const CliResult result =
      RunCli({"-q", "-o", "../out", "../one/a.htm", "p.htm"}, tree_.Path("loose"));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(tree_.Files("out"),
            (Files{{tree_.root().substr(1) + "/one/a.htm", CleanedScriptPage("one a")},
                   {"p.htm", CleanedScriptPage("p")}}));
}

TEST_F(ManyPathsTest, NamesFromFindWithNulsMayHoldLineBreaks) {
  tree_.Write("odd/new\nline.htm", ScriptPage("n"));
  CliCall call;
  call.args = {"-i", "-q", "--files-from", "-", "-0"};
  call.cwd = tree_.root();
  call.input = std::string("odd/new\nline.htm\0", 17);
  const CliResult result = RunCli(call);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(tree_.Read("odd/new\nline.htm"), CleanedScriptPage("n"));
}

TEST_F(ManyPathsTest, ListFileThatNamesMissingPagesFailsThem) {
  for (const std::string lineEnd : {"\n", "\r\n"}) {
    SCOPED_TRACE(lineEnd.size() == 1 ? "LF" : "CR LF");
    fs::remove_all(tree_.Path("out"));
    tree_.Write("list.txt", "loose/p.htm" + lineEnd + "loose/gone.htm" + lineEnd);
    const CliResult result = RunCli({"-o", "out", "--files-from", "list.txt"}, tree_.root());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "quillmere-cli: loose/gone.htm: passed over: no such file\n");
    EXPECT_EQ(result.out, PagesSummary(1, 0, 1, 1));
    EXPECT_EQ(tree_.Read("out/loose/p.htm"), CleanedScriptPage("p"));
  }
}

TEST_F(ManyPathsTest, CopyOthersCopiesFilesAndLinksAsCpDoes) {
  tree_.Write("one/style.css", "body{}");
  tree_.Write("one/sub/img.png", std::string("\x89PNG\0\x01", 6));
  fs::create_symlink("style.css", tree_.Path("one/alias.css"));
  fs::create_directory_symlink("sub", tree_.Path("one/sublink"));
  ASSERT_EQ(::mkfifo(tree_.Path("one/pipe").c_str(), 0600), 0);
  tree_.Write("one/skip.bak", "excluded");

  const CliResult result =
      RunCli({"-r", "-o", "out", "--copy-others", "--exclude", "*.bak", "one"}, tree_.root());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "quillmere-cli: one/pipe: not copied: a FIFO, socket or device\n");
  EXPECT_EQ(result.out,
            "2 pages: 2 cleaned, 0 unchanged, 0 failed; 4 other files copied; "
            "1 passed over; " +
                ScriptsSummary(2))
      << "copies are not pages";
  EXPECT_EQ(tree_.Files("out"), (Files{{"one/a.htm", CleanedScriptPage("one a")},
                                       {"one/sub/b.htm", CleanedScriptPage("one b")},
                                       {"one/style.css", "body{}"},
                                       {"one/sub/img.png", std::string("\x89PNG\0\x01", 6)}}));
  EXPECT_EQ(fs::read_symlink(tree_.Path("out/one/alias.css")), "style.css");
  EXPECT_EQ(fs::read_symlink(tree_.Path("out/one/sublink")), "sub");
  EXPECT_FALSE(fs::exists(fs::symlink_status(tree_.Path("out/one/pipe"))));

  // Without the option, and in a dry run, only pages.
  fs::remove_all(tree_.Path("out"));
  EXPECT_EQ(RunCli({"-q", "-r", "-o", "out", "one"}, tree_.root()).status, 0);
  EXPECT_EQ(tree_.Files("out").size(), 2u);
  fs::remove_all(tree_.Path("out"));
  EXPECT_EQ(RunCli({"-q", "-n", "-r", "-o", "out", "--copy-others", "one"}, tree_.root()).status,
            0);
  EXPECT_FALSE(tree_.Exists("out"));
}

TEST_F(ManyPathsTest, CopyIntoALinkInTheDestinationIsRefused) {
  tree_.Write("one/style.css", "body{}");
  tree_.Write("precious.txt", "precious");
  fs::create_directories(tree_.Path("out/one"));
  fs::create_symlink("../../precious.txt", tree_.Path("out/one/style.css"));
  const CliResult result = RunCli({"-q", "-o", "out", "--copy-others", "one"}, tree_.root());
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("output is a symbolic link"), std::string::npos) << result.err;
  EXPECT_EQ(tree_.Read("precious.txt"), "precious");
}

}  // namespace
}  // namespace quillmere::test
