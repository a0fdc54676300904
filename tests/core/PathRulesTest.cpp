/*
 * Checks the rules that turn a source file name into an output name, for Windows and POSIX paths
 * alike. The path style is an argument and the disk is replaced by a set of folder names, so both
 * styles are tested on one machine without touching real files. The large table covers
 * DeriveOutputName, and the smaller tests cover the helpers for folder names, delimiters and
 * normalising. The last test chains NormalizePath into DeriveOutputName, the order needed for
 * names that climb with "..".
 */
#include "core/PathRules.h"

#include <gtest/gtest.h>

#include <set>

namespace quillmere {
namespace {

// Stands in for the disk: the folders that exist.
FolderTest FoldersAre(std::set<std::string> folders) {
  // The lambda owns the set, so the test function stays usable after this call returns. Lookups
  // are exact: case counts, and the names in the sets carry no trailing delimiter.
  return [folders = std::move(folders)](const std::string& p) { return folders.count(p) > 0; };
}

// One row of settings with the output name they must give. An empty expected value means that
// DeriveOutputName has to refuse the file, as it does when the source folder is not a prefix of
// the file name.
struct OutputCase {
  const char* name;
  PathStyle style;
  bool byFolder;
  bool sameDir;
  // With a file list, 0 keeps the whole path, 1 the parent folder's name, 2 just the file name,
  // and 3 leaves the file in place. With a source folder, 0 keeps the whole path, and 1 and 2 both
  // start at that folder's own name.
  std::uint8_t structure;
  std::string source, target, file;
  std::optional<std::string> expected;
};

class OutputNameTable : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputNameTable, DerivesOutputFile) {
  const OutputCase& c = GetParam();
  OutputSettings settings;
  settings.saveToSameDir = c.sameDir;
  settings.byFolder = c.byFolder;
  settings.structureMode = c.structure;
  settings.sourcePath = c.source;
  settings.targetPath = c.target;
  // The same small tree in either spelling; the output folders are left out of it, so no name here
  // depends on the target existing.
  const auto folders = c.style == PathStyle::Windows
                           ? FoldersAre({"C:\\web", "C:\\web\\site", "C:\\web\\site\\a"})
                           : FoldersAre({"/web", "/web/site", "/web/site/a"});
  const auto got = DeriveOutputName(c.style, settings, c.file, folders);
  // A refused file has no name to compare, so the row ends here.
  if (!c.expected) {
    EXPECT_FALSE(got.has_value());
    return;
  }
  // This has to be an ASSERT, since reading through an empty optional on the next line would be
  // undefined.
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->file, *c.expected);
}

constexpr PathStyle W = PathStyle::Windows;
constexpr PathStyle P = PathStyle::Posix;

INSTANTIATE_TEST_SUITE_P(
    WorkedNames, OutputNameTable,
    ::testing::Values(
        OutputCase{"win_list_full", W, false, false, 0, "", "D:\\out\\", "C:\\web\\site\\a\\x.htm",
                   "D:\\out\\web\\site\\a\\x.htm"},
        OutputCase{"win_list_parent", W, false, false, 1, "", "D:\\out\\",
                   "C:\\web\\site\\a\\x.htm", "D:\\out\\a\\x.htm"},
        OutputCase{"win_list_flat", W, false, false, 2, "", "D:\\out\\", "C:\\web\\site\\a\\x.htm",
                   "D:\\out\\x.htm"},
        OutputCase{"win_list_mode_above_2_stays_in_place", W, false, false, 3, "", "D:\\out\\",
                   "C:\\web\\site\\a\\x.htm", "C:\\web\\site\\a\\x.htm"},
        OutputCase{"win_folder_full", W, true, false, 0, "C:\\web\\site\\", "D:\\out\\",
                   "C:\\web\\site\\a\\x.htm", "D:\\out\\web\\site\\a\\x.htm"},
        OutputCase{"win_folder_mode_1", W, true, false, 1, "C:\\web\\site\\", "D:\\out\\",
                   "C:\\web\\site\\a\\x.htm", "D:\\out\\site\\a\\x.htm"},
        OutputCase{"win_folder_mode_2_as_1", W, true, false, 2, "C:\\web\\site\\", "D:\\out\\",
                   "C:\\web\\site\\a\\x.htm", "D:\\out\\site\\a\\x.htm"},
        OutputCase{"win_same_dir", W, true, true, 1, "C:\\web\\site\\", "D:\\out\\",
                   "C:\\web\\site\\a\\x.htm", "C:\\web\\site\\a\\x.htm"},
        OutputCase{"win_drive_root_full", W, false, false, 0, "", "D:\\out\\", "C:\\x.htm",
                   "D:\\out\\x.htm"},
        OutputCase{"win_drive_root_parent_is_drive_letter", W, false, false, 1, "", "D:\\out\\",
                   "C:\\x.htm", "D:\\out\\C\\x.htm"},
        OutputCase{"win_root_test_is_case_sensitive", W, true, false, 1, "C:\\Web\\", "D:\\out\\",
                   "C:\\web\\site\\a\\x.htm", std::nullopt},
        OutputCase{"win_file_directly_in_source_root", W, true, false, 1, "C:\\web\\site\\",
                   "D:\\out\\", "C:\\web\\site\\x.htm", "D:\\out\\site\\x.htm"},
        OutputCase{"win_root_must_be_prefix_not_inside", W, true, false, 1, "C:\\site\\",
                   "D:\\out\\", "C:\\web\\C:\\site\\x.htm", std::nullopt},
        OutputCase{"posix_list_full", P, false, false, 0, "", "/out/", "/web/site/a/x.htm",
                   "/out/web/site/a/x.htm"},
        OutputCase{"posix_list_parent", P, false, false, 1, "", "/out/", "/web/site/a/x.htm",
                   "/out/a/x.htm"},
        OutputCase{"posix_list_flat", P, false, false, 2, "", "/out/", "/web/site/a/x.htm",
                   "/out/x.htm"},
        OutputCase{"posix_folder_full", P, true, false, 0, "/web/site/", "/out/",
                   "/web/site/a/x.htm", "/out/web/site/a/x.htm"},
        OutputCase{"posix_folder_mode_1", P, true, false, 1, "/web/site/", "/out/",
                   "/web/site/a/x.htm", "/out/site/a/x.htm"},
        OutputCase{"posix_same_dir", P, false, true, 2, "", "/out/", "/web/site/a/x.htm",
                   "/web/site/a/x.htm"},
        OutputCase{"posix_root_full", P, false, false, 0, "", "/out/", "/x.htm", "/out/x.htm"},
        OutputCase{"posix_root_parent_goes_to_target", P, false, false, 1, "", "/out/", "/x.htm",
                   "/out/x.htm"},
        OutputCase{"posix_root_must_be_prefix_not_inside", P, true, false, 1, "/site/", "/out/",
                   "/web/site/x.htm", std::nullopt},
        OutputCase{"posix_folder_root_is_slash", P, true, false, 1, "/", "/out/", "/web/x.htm",
                   "/out/web/x.htm"}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder test decides how the last part is read. With C:\web\site known the answer is "site";
// with nothing known that part is taken for a file, and the answer is the folder above it, "web".
TEST(GetLastFolderName, WorkedExamples) {
  const auto disk = FoldersAre({"C:\\web", "C:\\web\\site"});
  const auto empty = FoldersAre({});
  EXPECT_EQ(GetLastFolderName(W, "C:\\web\\site\\", disk), "site");
  EXPECT_EQ(GetLastFolderName(W, "C:\\web\\site\\", empty), "web");
  EXPECT_EQ(GetLastFolderName(W, "C:\\", empty), "C");
  EXPECT_EQ(GetLastFolderName(W, "C:\\x.htm", empty), "");
  EXPECT_EQ(GetLastFolderName(W, "  ", disk), "");

  const auto posixDisk = FoldersAre({"/web", "/web/site"});
  EXPECT_EQ(GetLastFolderName(P, "/web/site/", posixDisk), "site");
  EXPECT_EQ(GetLastFolderName(P, "/web/site/", empty), "web");
  EXPECT_EQ(GetLastFolderName(P, "/", empty), "");
  EXPECT_EQ(GetLastFolderName(P, "/x.htm", empty), "");
}

TEST(PathHelpers, SplitAndDelimiters) {
  EXPECT_EQ(ExtractFilePath(W, "C:\\a\\x.htm"), "C:\\a\\");
  // On Windows the drive colon ends the folder part as a backslash does, so the drive is not lost
  // from a name without any backslash.
  EXPECT_EQ(ExtractFilePath(W, "C:x.htm"), "C:");
  EXPECT_EQ(ExtractFileName(W, "C:\\a\\x.htm"), "x.htm");
  EXPECT_EQ(ExtractFilePath(P, "x.htm"), "");
  EXPECT_EQ(ExtractFileName(P, "/a/b/x.htm"), "x.htm");
  EXPECT_EQ(IncludeTrailingPathDelimiter(P, "/a"), "/a/");
  // A delimiter that is already there is not doubled.
  EXPECT_EQ(IncludeTrailingPathDelimiter(P, "/a/"), "/a/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter(W, "C:\\a\\"), "C:\\a");
  // Control characters and NUL count as blank along with spaces. The length 4 is explicit because
  // the literal holds a NUL.
  EXPECT_TRUE(IsBlank(std::string("\t \0\x1f", 4)));
  EXPECT_FALSE(IsBlank(" a "));
}

struct NormalCase {
  PathStyle style;
  std::string path, base, expected;
};

// For "./a//b/../c.htm" from /w, the dot and the empty part vanish and ".." takes b away, leaving
// /w/a/c.htm. Climbing stops at the root: from /home/u two of four ".." are used up and the others
// do nothing. A trailing delimiter survives, and a Windows path with a leading backslash but no
// drive takes the drive of the base.
TEST(NormalizePath, AbsoluteAndDotsResolved) {
  const NormalCase cases[] = {
      {P, "x.htm", "/home/u", "/home/u/x.htm"},
      {P, "../../../../x.htm", "/home/u", "/x.htm"},
      {P, "./a//b/../c.htm", "/w", "/w/a/c.htm"},
      {P, "/a/b/", "/w", "/a/b/"},
      {P, "/", "/w", "/"},
      {W, "x.htm", "C:\\w", "C:\\w\\x.htm"},
      {W, "..\\..\\x.htm", "C:\\w", "C:\\x.htm"},
      {W, "\\a\\x.htm", "D:\\w", "D:\\a\\x.htm"},
      {W, "C:\\a\\.\\b\\..\\x.htm", "D:\\", "C:\\a\\x.htm"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NormalizePath(c.style, c.path, c.base), c.expected) << c.path;
}

// A listed name that climbs with ".." still lands under the target.
TEST(DeriveOutputName, NormalisedNamesStayInsideTarget) {
  OutputSettings settings;
  // In list mode sourcePath plays no part, so it can stay unset.
  settings.byFolder = false;
  settings.structureMode = 0;
  settings.targetPath = "/out/";
  // This gives /etc/x.htm, with no ".." left to carry the joined name out of /out/.
  const std::string file = NormalizePath(P, "../../../../etc/x.htm", "/home/u");
  const auto got = DeriveOutputName(P, settings, file, FoldersAre({}));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->file, "/out/etc/x.htm");
}

}  // namespace
}  // namespace quillmere
