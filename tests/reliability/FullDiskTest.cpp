// Writes that fail for want of space: on a small filesystem of the test's own
// when it may mount one (root), else by a file-size limit on the program, which
// makes its writes fail the same way. Either way no page may be lost or cut.

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <iostream>

#include "ChildProcess.h"
#include "core/text/CleaningPasses.h"
#include "support/TempTree.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPageBytes = 150 * 1024;

// A page of kPageBytes with one script block to remove.
std::string BigPage(char fill) {
  std::string page = "<script>x()</script>\n<p>";
  page += std::string(kPageBytes - page.size() - 5, fill);
  page += "</p>\n";
  return page;
}

std::string Cleaned(std::string bytes) {
  CleanPage(bytes, RemoveSettings{RemoveKinds{}, LineBreakMode::Keep});
  return bytes;
}

// A 256 KB filesystem mounted over a folder, or nothing when that is refused.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& folder) : folder_(folder) {
    fs::create_directories(folder);
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k,mode=0755") == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::string folder_;
  bool mounted_ = false;
};

struct Disk {
  TempTree tree;
  SmallDisk disk{tree.Path("small")};

  CliOutcome Run(std::vector<std::string> args) const {
    CliLaunch launch = Launch(std::move(args));
    launch.cwd = tree.root();
    if (!disk.mounted()) launch.fileSizeLimit = 64 * 1024;
    return RunCliChecked(launch);
  }
  std::string Failure() const {
    return disk.mounted() ? "No space left on device" : "File too large";
  }
};

void ExpectNoTempFile(const TempTree& tree) {
  for (const auto& entry : fs::recursive_directory_iterator(tree.root())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".quillmere-")) << entry.path();
  }
}

TEST(FullDiskTest, DestinationThatFillsUpKeepsOnlyWholePages) {
  Disk d;
  if (!d.disk.mounted()) {
    std::cout << "[ note     ] no small filesystem could be mounted: write failures injected\n";
  }
  const std::vector<std::string> names = {"p1.htm", "p2.htm", "p3.htm", "p4.htm"};
  std::vector<std::string> args = {"-j", "1", "-s", "flat", "-o", "small/out"};
  for (const std::string& name : names) {
    d.tree.Write("site/" + name, BigPage(name[1]));
    args.push_back("site/" + name);
  }
  const CliOutcome outcome = d.Run(args);
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_NE(outcome.err.find(": cannot write the cleaned page: " + d.Failure()), std::string::npos)
      << outcome.err;
  int written = 0;
  for (const std::string& name : names) {
    EXPECT_EQ(d.tree.Read("site/" + name), BigPage(name[1])) << "the source changed";
    if (!d.tree.Exists("small/out/" + name)) {
      EXPECT_NE(outcome.err.find("small/out/" + name), std::string::npos) << "not named: " << name;
      continue;
    }
    ++written;
    EXPECT_EQ(d.tree.Read("small/out/" + name), Cleaned(BigPage(name[1]))) << "cut short";
  }
  EXPECT_LT(written, static_cast<int>(names.size())) << "the disk never filled up";
  ExpectNoTempFile(d.tree);
}

TEST(FullDiskTest, PageOnAFullDiskIsKeptWholeInPlace) {
  Disk d;
  const std::string page = BigPage('k');
  // The page itself fits; its cleaned copy beside it does not.
  d.tree.Write("small/page.htm", page);
  const CliOutcome outcome = d.Run({"-i", "small/page.htm"});
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_NE(outcome.err.find("small/page.htm: cannot write the cleaned page: " + d.Failure()),
            std::string::npos)
      << outcome.err;
  EXPECT_EQ(d.tree.Read("small/page.htm"), page);
  ExpectNoTempFile(d.tree);
}

}  // namespace
}  // namespace quillmere::test
