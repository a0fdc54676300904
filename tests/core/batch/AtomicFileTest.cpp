// Files written whole or not at all, keeping what the user set on the file
// they replace.
#include "core/batch/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "core/batch/FileError.h"
#include "support/FileStatus.h"
#include "support/TempTree.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

// Writes through AtomicFile::write over files whose mode, owner or link was set beforehand, then
// reads back the bytes and the stat results. write returns an error code, so ASSERT_FALSE around
// it means success. WriteRules can turn off following a link at the output name and replacing a
// read-only file. Umask objects hold the process mask for a scope, which makes the expected modes
// independent of the shell that starts the tests.
TEST(AtomicFile, ReplacedFileKeepsItsPermissionBits) {
  const struct {
    mode_t before, after;
  } cases[] = {
      {0600, 0600},  // private stays private
      {0640, 0640}, {0755, 0755}, {0666, 0666},
      {0444, 0644},  // read-only: the owner's write bit and nothing else
      {0400, 0600}, {0000, 0200}, {02755, 02755},  // set-group-ID kept
  };
  // The mask would cut 0666 down to 0644, so that row shows the old bits kept in spite of it.
  const Umask umask(022);
  for (const auto& c : cases) {
    // Prints in decimal: 0600 appears as 384.
    SCOPED_TRACE(std::to_string(c.before));
    TempTree t;
    t.write("p.htm", "old");
    ASSERT_EQ(::chmod(t.path("p.htm").c_str(), c.before), 0);
    ASSERT_FALSE(AtomicFile::write(t.path("p.htm"), "new"));
    EXPECT_EQ(t.read("p.htm"), "new");
    EXPECT_EQ(statOf(t.path("p.htm")).st_mode & 07777, c.after);
  }
}

TEST(AtomicFile, NewFileGetsTheDefaultPermissions) {
  for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}}) {
    TempTree t;
    {
      const Umask umask(mask);
      ASSERT_FALSE(AtomicFile::write(t.path("new.htm"), "x"));
    }
    // With mask 027 this expects 0640, with 077 it expects 0600.
    EXPECT_EQ(statOf(t.path("new.htm")).st_mode & 0777, 0666 & ~mask) << mask;
  }
}

TEST(AtomicFile, ReplacedFileKeepsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  TempTree t;
  t.write("p.htm", "old");
  // A file freshly made by root would belong to user 0, so a lost owner shows below.
  ASSERT_EQ(::chown(t.path("p.htm").c_str(), 65534, 65534), 0);
  ASSERT_FALSE(AtomicFile::write(t.path("p.htm"), "new"));
  const struct stat st = statOf(t.path("p.htm"));
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(t.read("p.htm"), "new");
}

TEST(AtomicFile, LinksAreFollowedOrRefusedAsAsked) {
  TempTree t;
  t.write("real/p.htm", "old");
  ASSERT_EQ(::chmod(t.path("real/p.htm").c_str(), 0600), 0);
  fs::create_symlink("real/p.htm", t.path("link.htm"));

  WriteRules refuse;
  refuse.followLinks = false;
  EXPECT_EQ(AtomicFile::write(t.path("link.htm"), "new", refuse),
            make_error_code(FileError::OutputIsLink));
  EXPECT_EQ(t.read("real/p.htm"), "old");

  ASSERT_FALSE(AtomicFile::write(t.path("link.htm"), "new"));
  // Renaming a new file onto the link itself would leave a plain file here.
  EXPECT_TRUE(fs::is_symlink(t.path("link.htm")));
  EXPECT_EQ(t.read("real/p.htm"), "new");
  EXPECT_EQ(statOf(t.path("real/p.htm")).st_mode & 0777, 0600u);
}

TEST(AtomicFile, ReadOnlyFileIsKeptWhenAsked) {
  TempTree t;
  t.write("settings.ini", "old");
  ASSERT_EQ(::chmod(t.path("settings.ini").c_str(), 0444), 0);
  WriteRules keep;
  keep.replaceReadOnly = false;
  EXPECT_EQ(AtomicFile::write(t.path("settings.ini"), "new", keep),
            make_error_code(FileError::ReadOnly));
  EXPECT_EQ(t.read("settings.ini"), "old");
  EXPECT_EQ(statOf(t.path("settings.ini")).st_mode & 0777, 0444u);
}

TEST(AtomicFile, FailuresLeaveTheOldFileAndNoTemporaryFile) {
  TempTree t;
  fs::create_directories(t.path("folder.htm"));
  t.write("p.htm", "old");
  EXPECT_EQ(AtomicFile::write(t.path("folder.htm"), "new"),
            std::make_error_code(std::errc::is_a_directory));
  // Missing folders are not made by write; the caller has to make them first.
  EXPECT_EQ(AtomicFile::write(t.path("no/such/p.htm"), "new"),
            std::make_error_code(std::errc::no_such_file_or_directory));
  ASSERT_FALSE(AtomicFile::write(t.path("p.htm"), "new"));
  // A temporary file left beside the output by the failures or the success would show as an extra
  // name. Sorting is needed because directory_iterator promises no order.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(t.root())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"folder.htm", "p.htm"}));
}

}  // namespace
}  // namespace quillmere::test
