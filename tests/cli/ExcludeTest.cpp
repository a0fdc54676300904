// --exclude and --exclude-from pass over what rsync's patterns would: names,
// paths below the folder searched, folders only with a trailing slash, and
// pages and folders named on the command line.
#include <gtest/gtest.h>

#include <filesystem>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

class ExcludeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* page : {"doc/a.htm", "doc/html/library/l.htm", "doc/html/other/o.htm",
                             "doc/xhtml/library/x.htm"}) {
      tree_.Write(page, ScriptPage(page));
    }
    // A page named like the folders, to tell folder-only patterns apart.
    tree_.Write("doc/html/other/library", ScriptPage("file"));
    tree_.Write("doc/html/other/library.htm", ScriptPage("doc/html/other/library.htm"));
  }

  static Files Cleaned(const std::vector<std::string>& pages) {
    Files files;
    for (const std::string& page : pages) files[page] = CleanedScriptPage(page);
    return files;
  }

  TempTree tree_;
};

TEST_F(ExcludeTest, PatternsPassOverWhatRsyncWould) {
  const struct {
    const char* name;
    std::vector<std::string> args;  // before -o out
    std::string excludeList;        // the file of --exclude-from, when not empty
    std::vector<std::string> cleaned;
  } cases[] = {
      {"a folder by its name",
       {"--exclude", "library", "-r", "doc"},
       "",
       {"doc/a.htm", "doc/html/other/library.htm", "doc/html/other/o.htm"}},
      {"a trailing slash: folders only",
       {"--exclude", "library*/", "-r", "doc"},
       "",
       {"doc/a.htm", "doc/html/other/library.htm", "doc/html/other/o.htm"}},
      {"a path below the folder searched",
       {"--exclude", "html/library", "-r", "doc"},
       "",
       {"doc/a.htm", "doc/html/other/library.htm", "doc/html/other/o.htm",
        "doc/xhtml/library/x.htm"}},
      {"a star for one folder",
       {"--exclude", "*/library", "-r", "doc"},
       "",
       {"doc/a.htm", "doc/html/other/library.htm", "doc/html/other/o.htm"}},
      {"anchored at the folder searched",
       {"--exclude", "/html", "-r", "doc"},
       "",
       {"doc/a.htm", "doc/xhtml/library/x.htm"}},
      {"anchored patterns do not match deeper",
       {"--exclude", "/library", "-r", "doc"},
       "",
       {"doc/a.htm", "doc/html/library/l.htm", "doc/html/other/library.htm", "doc/html/other/o.htm",
        "doc/xhtml/library/x.htm"}},
      {"** across folders",
       {"--exclude", "/html/**.htm", "-r", "doc"},
       "",
       {"doc/a.htm", "doc/xhtml/library/x.htm"}},
      {"a page named with its folder",
       {"--exclude", "a.htm", "doc/a.htm", "doc/html/other/o.htm"},
       "",
       {"doc/html/other/o.htm"}},
      {"a page named inside an excluded folder",
       {"--exclude", "other/", "doc/a.htm", "doc/html/other/o.htm"},
       "",
       {"doc/a.htm"}},
      {"a folder named on the command line", {"--exclude", "library/", "doc/html/library"}, "", {}},
      {"patterns from a file, CR LF, comments and blank lines skipped",
       {"--exclude-from", "patterns.txt", "-r", "doc"},
       "# keep the other folders\r\n\r\nhtml/\r\n; and x\r\nx.htm\r\n",
       {"doc/a.htm"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(tree_.Path("out"));
    if (!c.excludeList.empty()) tree_.Write("patterns.txt", c.excludeList);
    std::vector<std::string> args = {"-q", "-s", "relative", "-o", "out"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult result = RunCli(args, tree_.root());
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(tree_.Files("out"), Cleaned(c.cleaned));
  }
}

TEST_F(ExcludeTest, InPlaceLeavesExcludedPagesAsTheyWere) {
  const CliResult result =
      RunCli({"-q", "-i", "-r", "--exclude", "html/library/", "doc"}, tree_.root());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(tree_.Read("doc/html/library/l.htm"), ScriptPage("doc/html/library/l.htm"));
  EXPECT_EQ(tree_.Read("doc/xhtml/library/x.htm"), CleanedScriptPage("doc/xhtml/library/x.htm"));
}

TEST_F(ExcludeTest, ExcludeListsThatCannotBeReadAreUsageErrors) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {"a list that is not there",
       {"--exclude-from", "nosuch.txt"},
       "--exclude-from nosuch.txt: cannot read the list"},
      {"standard input for both lists",
       {"--files-from", "-", "--exclude-from", "-"},
       "--exclude-from -: standard input is read once"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"-o", "out", "doc"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult result = RunCli(args, tree_.root());
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_FALSE(tree_.Exists("out"));
  }
}

}  // namespace
}  // namespace quillmere::test
