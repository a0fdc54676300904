// Pages by other names: --ext chooses the endings that make a file a page,
// for folders searched, pages named and lists alike.
#include "cli/PageExtensions.h"

#include <gtest/gtest.h>

#include "Pages.h"
#include "support/CliRunner.h"

namespace quillmere::test {
namespace {

TEST(PageExtensionsTest, TheEndingsChooseThePages) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string out;  // the -v lines, in the folder's order
  } cases[] = {
      {"htm and html in any case by default", {"site"}, "site/a.HTM\nsite/a.htm\nsite/a.html\n"},
      {"endings of one's own, a dot before them or not",
       {"--ext", "xhtml,.shtml,php", "site"},
       "site/a.php\nsite/a.shtml\nsite/a.xhtml\n"},
      {"in any case too", {"--ext", "HTM", "site"}, "site/a.HTM\nsite/a.htm\n"},
      {"the last --ext counts", {"--ext", "php", "--ext", "xhtml", "site"}, "site/a.xhtml\n"},
      {"pages named", {"--ext", "xhtml", "site/a.xhtml"}, "site/a.xhtml\n"},
      {"a list: what does not end so is passed over",
       {"--ext", "xhtml", "--files-from", "list.txt"},
       "site/a.xhtml\n"},
  };
  // One tree serves all the cases, since each run has -n and writes nothing. The eight files
  // differ only in their ending, htm and HTM included, so the file system has to tell case apart.
  TempTree tree;
  for (const char* ending : {"htm", "html", "HTM", "xhtml", "shtml", "php", "txt", "htm~"}) {
    tree.write(std::string("site/a.") + ending, scriptPage(ending));
  }
  tree.write("list.txt", "site/a.htm\nsite/a.xhtml\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"-n", "-q", "-v", "-m", "iframes"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliResult result = runCli(args, tree.root());
    EXPECT_EQ(result.status, 0) << result.err;
    std::string names;
    // Keeps what stands before the first colon of each output line: "site/a.htm: ..." adds
    // "site/a.htm" and a line break. No name here holds a colon.
    for (std::size_t at = 0; at < result.out.size();) {
      const std::size_t end = result.out.find('\n', at);
      names += result.out.substr(at, result.out.find(':', at) - at) + "\n";
      at = end + 1;
    }
    EXPECT_EQ(names, c.out) << result.out;
  }
}

TEST(PageExtensionsTest, EndingsThatCannotBeAreRefused) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"an empty list", {"--ext=", "a.xhtml"}, "--ext: empty ending in \"\""},
      {"an empty item",
       {"--ext", "htm,,xhtml", "a.xhtml"},
       "--ext: empty ending in \"htm,,xhtml\""},
      {"a path", {"--ext", "x/htm", "a.xhtml"}, "--ext: \"x/htm\" is no ending of a name"},
      {"a page named that does not end so",
       {"--ext", "xhtml,php", "a.htm"},
       "a.htm: not a page (the name must end in .xhtml or .php)"},
      {"backups that would end like pages",
       {"--ext", "xhtml", "-i", "-S", ".xhtml", "a.xhtml"},
       "--suffix: with the suffix '.xhtml' backups would be named like pages"},
  };
  // Both pages exist, so a refusal comes from the endings or the suffix and not from a missing
  // file.
  TempTree tree;
  tree.write("a.htm", scriptPage("a"));
  tree.write("a.xhtml", scriptPage("a"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"-n"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliResult result = runCli(args, tree.root());
    EXPECT_EQ(result.status, 2);
    // rfind with position 0 matches at the start or nowhere, so this asks whether the message
    // begins with the expected text; whatever follows is left open.
    EXPECT_EQ(result.err.rfind("quillmere-cli: " + c.err, 0), 0u) << result.err;
  }
}

}  // namespace
}  // namespace quillmere::test
