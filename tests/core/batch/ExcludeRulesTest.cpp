// --exclude patterns follow rsync's rules: names, paths below the folder
// searched, folders only with a trailing slash, ** across folders.
#include "core/batch/ExcludeRules.h"

#include <gtest/gtest.h>

namespace quillmere::test {
namespace {

TEST(ExcludeRules, PatternsMatchNamesPathsAndFoldersAsRsyncDoes) {
  const struct {
    const char* name;
    const char* pattern;
    const char* path;  // below the folder searched
    // Tells whether the path's last name is a folder, which decides patterns that end in a slash.
    bool folder;
    bool excluded;
  } cases[] = {
      {"a bare name matches the name at any depth", "library", "html/library", true, true},
      {"a bare name matches files as well", "a.htm", "site/a.htm", false, true},
      {"a bare name is the whole name", "lib", "library", true, false},
      {"a trailing slash: folders only", "library/", "html/library", true, true},
      {"a trailing slash passes over a file of that name", "library/", "html/library", false,
       false},
      {"a slash inside: the end of the path", "html/library", "doc/html/library", true, true},
      {"a slash inside: whole folders only", "html/library", "xhtml/library", true, false},
      {"a slash inside matches from the start too", "html/library", "html/library", true, true},
      {"a leading slash anchors at the folder searched", "/html/library", "html/library", true,
       true},
      {"an anchored pattern deeper down does not match", "/html/library", "doc/html/library", true,
       false},
      {"* stays within one name", "*/library", "doc/html/library", true, true},
      {"* alone never crosses a slash", "/*/library", "doc/html/library", true, false},
      {"** crosses folders", "/doc/**/x.htm", "doc/a/b/x.htm", false, true},
      {"** with nothing between", "/doc/**x.htm", "doc/x.htm", false, true},
      {"a glob on the name", "*.bak.htm", "a/old.bak.htm", false, true},
      {"? is one byte of a name", "a?.htm", "a1.htm", false, true},
      {"? never a slash", "a?b.htm", "a/b.htm", false, false},
      {"a set", "[ab].htm", "b.htm", false, true},
      {"a negated set", "[!ab].htm", "b.htm", false, false},
      {"a range", "x[0-9].htm", "x7.htm", false, true},
      {"an unclosed set is a literal [", "[x.htm", "[x.htm", false, true},
      {"a backslash takes the next byte as it is", "\\*.htm", "*.htm", false, true},
      {"an escaped star is no wildcard", "\\*.htm", "a.htm", false, false},
      {"case counts", "Library", "library", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds its rules from its one pattern, so no other pattern can influence the
    // result.
    EXPECT_EQ(ExcludeRules({c.pattern}).excludes(c.path, c.folder), c.excluded);
  }
}

// An entry named by the user was not reached through a search, so the folders above it have not
// been tested yet. excludesNamed therefore has to try each leading part: for site/a.htm first
// site, as a folder, then site/a.htm itself. A leading ./ and a trailing slash in the given path
// do not get in the way of a match.
TEST(ExcludeRules, NamedEntriesAreMatchedByEveryFolderOfTheirPath) {
  const struct {
    const char* name;
    const char* pattern;
    const char* given;
    // Speaks of the last part only; the parts before it are folders in any case. So site/ excludes
    // site/a.htm although this is false, while a.htm/ does not.
    bool folder;
    bool excluded;
  } cases[] = {
      {"a page named with its folder, by its name", "a.htm", "site/a.htm", false, true},
      {"a page inside a folder that is excluded", "site/", "site/a.htm", false, true},
      {"a page by its path", "site/a.htm", "./site/a.htm", false, true},
      {"a folder named with a trailing slash", "library/", "doc/library/", true, true},
      {"a folder by a path pattern", "doc/library", "doc/library", true, true},
      {"another page of the folder", "site/b.htm", "site/a.htm", false, false},
      {"the last part named as a page is no folder", "a.htm/", "site/a.htm", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExcludeRules({c.pattern}).excludesNamed(c.given, c.folder), c.excluded);
  }
}

// The name has no b, so the pattern cannot match, and a failing match is the costly one: there is
// no early success to stop at. The eight a's of the pattern can be placed among the 200 of the
// name in more than 10^13 ways. No time limit is checked; a matcher that tried them all would show
// up as a test that does not end.
TEST(ExcludeRules, StarsOnLongNamesStayFast) {
  // Backtracking over every split would take ages here.
  const std::string name(200, 'a');
  EXPECT_FALSE(ExcludeRules({"*a*a*a*a*a*a*a*a*b"}).excludes(name, false));
}

}  // namespace
}  // namespace quillmere::test
