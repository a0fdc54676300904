#include "settings/RecentFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Files.h"
#include "support/TempTree.h"

namespace quillmere {
namespace {

using List = std::vector<std::string>;

TEST(RecentFoldersTest, RememberPutsTheFolderFirstOnceAndKeepsTheNewestFive) {
  struct Case {
    const char* name;
    List before;
    std::string folder;
    List after;
  };
  const Case cases[] = {
      {"into an empty list", {}, "/a", {"/a"}},
      {"newest first", {"/a", "/b"}, "/c", {"/c", "/a", "/b"}},
      {"a folder already listed moves up, not twice", {"/a", "/b", "/c"}, "/c", {"/c", "/a", "/b"}},
      {"the oldest falls off past five",
       {"/1", "/2", "/3", "/4", "/5"},
       "/6",
       {"/6", "/1", "/2", "/3", "/4"}},
      {"a blank folder changes nothing", {"/a"}, "  ", {"/a"}},
      {"folders differing in case are two", {"/Web"}, "/web", {"/web", "/Web"}},
  };
  for (const Case& c : cases) {
    List list = c.before;
    RecentFolders::remember(list, c.folder);
    EXPECT_EQ(list, c.after) << c.name;
  }
}

TEST(RecentFoldersTest, SavedListsReadBackFromTheSettingsFileKeepingItsOtherLines) {
  const test::TempTree tree;
  const std::string file = tree.path("quillmere.ini");
  test::writeFile(file, "[Preferences]\r\nLanguageID=2\r\n");
  RecentFolders stored;
  // Blanks at the ends, non-ASCII names and an equals sign are names too.
  stored.sources = {"/home/ann/my site ", "/srv/网页", "/data/a=b"};
  stored.targets = {"/out"};
  stored.save(file);

  RecentFolders loaded;
  loaded.load(file);
  EXPECT_EQ(loaded, stored);
  const std::string text = test::readFile(file);
  EXPECT_EQ(text.rfind("[Preferences]\r\nLanguageID=2\r\n", 0), 0u) << text;

  // A shorter list leaves none of the older folders behind.
  stored.sources = {"/only"};
  stored.save(file);
  loaded.load(file);
  EXPECT_EQ(loaded.sources, List{"/only"});
  EXPECT_EQ(loaded.targets, List{"/out"});
}

TEST(RecentFoldersTest, FilesWithoutTheListsOrEditedByHandReadSafely) {
  const test::TempTree tree;
  const std::string file = tree.path("quillmere.ini");
  RecentFolders recent;
  recent.load(file);  // no file at all
  EXPECT_EQ(recent, RecentFolders{});

  test::writeFile(file,
                  "[Preferences]\nUserDefinedTargetPath=/out\n"
                  "[RecentSourceFolders]\nFolder1=/a\nFolder2=\nFolder3=/a\nFolder4=/b\n"
                  "Folder9=/not read\n");
  recent.load(file);
  EXPECT_EQ(recent.sources, (List{"/a", "/b"}));
  EXPECT_TRUE(recent.targets.empty());
}

}  // namespace
}  // namespace quillmere
