// `quillmere-cli -i page.htm & mv new.htm page.htm`: a page replaced while
// the program cleans it is never lost under the cleaned copy of the page it
// read. The program is held just before it renames, and the page is replaced
// there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ChildProcess.h"
#include "HoldPoint.h"
#include "core/batch/TestHold.h"
#include "support/Files.h"
#include "support/TempTree.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

TEST(ReplacedPageTest, APageReplacedWhileItIsCleanedIsKeptAndReportedFailed) {
  const std::string old = "<p>old</p>\n<script>x()</script>\n";
  const std::string fresh = "<p>saved again meanwhile</p>\n";
  const struct {
    const char* name;
    std::vector<std::string> options;
  } cases[] = {
      {"in place", {}},
      {"in place with a backup", {"--backup"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    writeFile(tree.path("site/page.htm"), old);
    fs::create_directories(tree.path("holds"));
    HoldPoint rename(tree.path("holds"), TestHold::kBeforeRename);
    std::vector<std::string> args = {"-i"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(tree.path("site/page.htm"));
    CliLaunch launch = cliLaunch(args);
    launch.environment = {rename.environment()};
    WatchedCli run(launch);

    // A new backup takes its name without a rename: the one hold is the page's.
    ASSERT_TRUE(rename.waitHeld(run.pid())) << run.err();
    writeFile(tree.path("site/new.htm"), fresh);
    fs::rename(tree.path("site/new.htm"), tree.path("site/page.htm"));
    ASSERT_TRUE(rename.release(run.pid()));
    const CliOutcome outcome = run.finish();

    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_NE(outcome.err.find("the page changed while it was cleaned"), std::string::npos)
        << outcome.err;
    EXPECT_EQ(readFile(tree.path("site/page.htm")), fresh);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tree.path("site"))) {
      left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    // A backup written before the page was replaced keeps what was read.
    if (c.options.empty()) {
      EXPECT_EQ(left, std::vector<std::string>{"page.htm"});
    } else {
      EXPECT_EQ(left, (std::vector<std::string>{"page.htm", "page.htm~"}));
      EXPECT_EQ(readFile(tree.path("site/page.htm~")), old);
    }
  }
}

}  // namespace
}  // namespace quillmere::test
