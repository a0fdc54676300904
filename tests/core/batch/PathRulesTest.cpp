/*
 * Checks how a page's output name follows from its own name, the layout, the source root and the
 * destination, and how the path helpers split and resolve names. The OutputPaths tests take the
 * existing folders from foldersAre, a fixed set that answers in place of the disk, so their cases
 * can name folders like /web/site that no machine needs to have. The absolutePath test builds a
 * real tree instead, because following a link can only be tried on a real link. Most cases sit in
 * tables of input and expected name, and a row's name appears in the failure message.
 */
#include "core/batch/PathRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/batch/OutputPaths.h"
#include "support/TempTree.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

// Stands in for the disk: the folders that exist.
FolderTest foldersAre(std::set<std::string> folders) {
  // The set is moved into the returned function, which therefore owns it and can outlive this
  // call. Names are compared as exact strings: with "/web/site" listed, a question about
  // "/web/site/" is answered no.
  return [folders = std::move(folders)](const std::string& p) { return folders.count(p) > 0; };
}

// One row of the layout table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores. An expected value of nullopt means that the page must
// get no output name at all.
struct OutputCase {
  const char* name;
  Destination destination;
  FolderLayout layout;
  std::string sourceRoot, destinationFolder, file;
  std::optional<std::string> expected;
};

class OutputNameTable : public ::testing::TestWithParam<OutputCase> {};

// The current folder is "/" for every row, which is what turns the relative destination "out" into
// "/out". A row that expects no name returns early, since there is no file to compare.
TEST_P(OutputNameTable, DerivesOutputFile) {
  const OutputCase& c = GetParam();
  RunOptions options;
  options.destination = c.destination;
  options.layout = c.layout;
  options.sourceRoot = c.sourceRoot;
  options.destinationFolder = c.destinationFolder;
  const OutputPaths paths(options, "/", foldersAre({"/web", "/web/site", "/web/site/a"}));
  const auto got = paths.outputOf(c.file);
  if (!c.expected) {
    EXPECT_FALSE(got.has_value());
    return;
  }
  // An ASSERT and not an EXPECT, because the next line reads through the optional.
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->file, *c.expected);
}

constexpr Destination kFolder = Destination::Folder;
constexpr Destination kInPlace = Destination::InPlace;
constexpr FolderLayout kFull = FolderLayout::FullPath;
constexpr FolderLayout kParent = FolderLayout::ParentFolder;
constexpr FolderLayout kFlat = FolderLayout::Flat;
constexpr FolderLayout kTree = FolderLayout::SourceTree;

// For /web/site/a/x.htm and the destination /out, FullPath gives /out/web/site/a/x.htm,
// ParentFolder /out/a/x.htm and Flat /out/x.htm. SourceTree with the root /web/site gives
// /out/site/a/x.htm: the root's own last folder stays and what is above it goes. A page that does
// not lie under a given source root gets no name, even with Flat, where the root adds nothing to
// the result. InPlace gives back the source name and ignores the destination folder.
INSTANTIATE_TEST_SUITE_P(
    OutputNamesByLayout, OutputNameTable,
    ::testing::Values(OutputCase{"list_full", kFolder, kFull, "", "/out", "/web/site/a/x.htm",
                                 "/out/web/site/a/x.htm"},
                      OutputCase{"list_parent", kFolder, kParent, "", "/out/", "/web/site/a/x.htm",
                                 "/out/a/x.htm"},
                      OutputCase{"list_flat", kFolder, kFlat, "", "/out/", "/web/site/a/x.htm",
                                 "/out/x.htm"},
                      OutputCase{"in_place", kInPlace, kFlat, "", "/out/", "/web/site/a/x.htm",
                                 "/web/site/a/x.htm"},
                      OutputCase{"folder_full", kFolder, kFull, "/web/site/", "/out/",
                                 "/web/site/a/x.htm", "/out/web/site/a/x.htm"},
                      OutputCase{"folder_source_tree", kFolder, kTree, "/web/site", "/out/",
                                 "/web/site/a/x.htm", "/out/site/a/x.htm"},
                      OutputCase{"folder_in_place", kInPlace, kTree, "/web/site/", "/out/",
                                 "/web/site/a/x.htm", "/web/site/a/x.htm"},
                      OutputCase{"file_directly_in_source_root", kFolder, kTree, "/web/site/",
                                 "/out/", "/web/site/x.htm", "/out/site/x.htm"},
                      OutputCase{"root_test_is_case_sensitive", kFolder, kTree, "/Web/", "/out/",
                                 "/web/site/a/x.htm", std::nullopt},
                      OutputCase{"root_must_be_prefix_not_inside", kFolder, kTree, "/site/",
                                 "/out/", "/web/site/x.htm", std::nullopt},
                      OutputCase{"root_test_holds_for_every_layout", kFolder, kFlat, "/site/",
                                 "/out/", "/web/site/x.htm", std::nullopt},
                      OutputCase{"page_in_the_root_folder_full", kFolder, kFull, "", "/out/",
                                 "/x.htm", "/out/x.htm"},
                      OutputCase{"page_in_the_root_folder_parent_goes_to_destination", kFolder,
                                 kParent, "", "/out/", "/x.htm", "/out/x.htm"},
                      OutputCase{"source_root_is_slash", kFolder, kTree, "/", "/out/", "/web/x.htm",
                                 "/out/web/x.htm"},
                      OutputCase{"relative_destination_taken_against_cwd", kFolder, kFlat, "",
                                 "out", "/web/x.htm", "/out/x.htm"}),
    [](const auto& info) { return std::string(info.param.name); });

// The relative layout keeps the path below the current folder; a page
// outside it keeps its whole path. A sibling whose name begins with the
// current folder's name (site, sitefoo) is outside it.
TEST(RelativeLayoutTest, OnlyPagesBelowTheCurrentFolderLoseItsPath) {
  // Both spellings of the current folder, with and without the trailing slash, must give the same
  // results. Cutting off /web/site as mere text would leave foo/x.htm of /web/sitefoo/x.htm, so
  // the comparison has to end at a folder boundary.
  const struct {
    const char* name;
    std::string cwd, file, expected;
  } cases[] = {
      {"below the current folder", "/web/site", "/web/site/a/x.htm", "/out/a/x.htm"},
      {"in the current folder itself", "/web/site", "/web/site/x.htm", "/out/x.htm"},
      {"a sibling named like the current folder and more", "/web/site", "/web/sitefoo/x.htm",
       "/out/web/sitefoo/x.htm"},
      {"the current folder with a trailing slash", "/web/site/", "/web/site/a/x.htm",
       "/out/a/x.htm"},
      {"the sibling, the current folder with a trailing slash", "/web/site/", "/web/sitefoo/x.htm",
       "/out/web/sitefoo/x.htm"},
      {"above the current folder", "/web/site", "/web/x.htm", "/out/web/x.htm"},
  };
  for (const auto& c : cases) {
    RunOptions options;
    options.destination = Destination::Folder;
    options.layout = FolderLayout::Relative;
    options.destinationFolder = "/out";
    const OutputPaths paths(options, c.cwd, foldersAre({"/web", "/web/site", "/web/sitefoo"}));
    const auto got = paths.outputOf(c.file);
    ASSERT_TRUE(got.has_value()) << c.name;
    EXPECT_EQ(got->file, c.expected) << c.name;
  }
}

// What follows the last slash counts as a file name, so "/x.htm" has no folder name to give. The
// step up from a missing folder is taken once: with no folder existing, "/web/site/" still gives
// "web", although /web is missing too.
TEST(LastFolderName, WorkedExamples) {
  const auto disk = foldersAre({"/web", "/web/site"});
  const auto empty = foldersAre({});
  EXPECT_EQ(lastFolderName("/web/site/", disk), "site");
  EXPECT_EQ(lastFolderName("/web/site/", empty), "web");  // a missing folder: the one above
  EXPECT_EQ(lastFolderName("/", empty), "");
  EXPECT_EQ(lastFolderName("/x.htm", empty), "");
  EXPECT_EQ(lastFolderName("  ", disk), "");
}

// The folder part keeps its slash, so both parts joined give the name back: "/a/" and "x.htm".
// Adding a slash to a name that has one changes nothing.
TEST(PathHelpers, SplitAndDelimiters) {
  EXPECT_EQ(extractFilePath("/a/x.htm"), "/a/");
  EXPECT_EQ(extractFilePath("x.htm"), "");
  EXPECT_EQ(extractFileName("/a/b/x.htm"), "x.htm");
  EXPECT_EQ(extractFileName("x.htm"), "x.htm");
  EXPECT_EQ(includeTrailingSlash("/a"), "/a/");
  EXPECT_EQ(includeTrailingSlash("/a/"), "/a/");
  EXPECT_EQ(excludeTrailingSlash("/a/"), "/a");
}

// A ".." means the folder above the one the system reaches; the rest of a
// name, links included, stays as written.
TEST(AbsolutePath, DotDotIsResolvedOnTheDisk) {
  // The folder other/deep lies beside the link that leads to it, so link/.. is the folder other on
  // the disk, while read as plain text it would be the root of the tree.
  test::TempTree t;
  fs::create_directories(t.path("other/deep"));
  fs::create_directories(t.path("a/b"));
  // The target is a relative name, which the system resolves from the folder that holds the link,
  // here the root of the tree.
  fs::create_directory_symlink("other/deep", t.path("link"));
  const std::string root = t.root();
  const struct {
    const char* name;
    std::string path, cwd, expected;
  } cases[] = {
      {"relative to the current folder", "x.htm", root, root + "/x.htm"},
      {"dots and repeated slashes", "./a//b/../c.htm", root, root + "/a/c.htm"},
      {"after a link: above the link's target", "link/../top.htm", root, root + "/other/top.htm"},
      {"a link without ..: kept as written", "link/p.htm", root, root + "/link/p.htm"},
      {"the current folder reached through a link", "../x.htm", root + "/link",
       root + "/other/x.htm"},
      {"a folder given with a trailing slash", "link/../", root, root + "/other/"},
      {"a missing folder: taken as written", "gone/../x.htm", root, root + "/x.htm"},
      {"never above the root", "/../../x.htm", root, "/x.htm"},
      {"an absolute name ignores the current folder", "/a/./b", root, "/a/b"},
  };
  // Two rows traced: "./a//b/../c.htm" drops the dot and the doubled slash, then ".." leaves the
  // real folder a/b for a, giving a/c.htm. In "gone/../x.htm" there is no folder to ask the disk
  // about, so the two parts cancel as text and x.htm stays in the root.
  for (const auto& c : cases) {
    EXPECT_EQ(absolutePath(c.path, c.cwd), c.expected) << c.name;
  }
}

// A listed name that climbs with ".." still lands under the destination.
TEST(OutputPaths, NamesThatClimbStayInsideTheDestination) {
  test::TempTree t;
  RunOptions options;
  options.destinationFolder = "/out";
  options.layout = FolderLayout::FullPath;
  const OutputPaths paths(options, t.root(), foldersAre({}));
  // The listed name is first made absolute from the tree's root. Its eight ".." reach "/" as long
  // as the tree lies at most eight folders deep, and any left over stay there. That leaves
  // /etc/x.htm, which FullPath puts below /out.
  const auto got = paths.outputOf(paths.sourceOf("../../../../../../../../etc/x.htm"));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->file, "/out/etc/x.htm");
}

}  // namespace
}  // namespace quillmere
