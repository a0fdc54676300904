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
std::string bigPage(char fill) {
  std::string page = "<script>x()</script>\n<p>";
  page += std::string(kPageBytes - page.size() - 5, fill);
  page += "</p>\n";
  return page;
}

std::string cleaned(std::string bytes) {
  cleanPage(bytes, RemoveSettings{RemoveKinds{}, LineBreakMode::Keep});
  return bytes;
}

// A 256 KB filesystem mounted over a folder, or nothing when that is refused.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& folder) : m_folder(folder) {
    fs::create_directories(folder);
    m_mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k,mode=0755") == 0;
  }
  ~SmallDisk() {
    if (m_mounted) ::umount2(m_folder.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return m_mounted; }

 private:
  std::string m_folder;
  bool m_mounted = false;
};

struct Disk {
  TempTree tree;
  SmallDisk disk{tree.path("small")};

  CliOutcome run(std::vector<std::string> args) const {
    CliLaunch launch = cliLaunch(std::move(args));
    launch.cwd = tree.root();
    if (!disk.mounted()) launch.fileSizeLimit = 64 * 1024;
    return runCliChecked(launch);
  }
  std::string failure() const {
    return disk.mounted() ? "No space left on device" : "File too large";
  }
};

void expectNoTempFile(const TempTree& tree) {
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
    d.tree.write("site/" + name, bigPage(name[1]));
    args.push_back("site/" + name);
  }
  const CliOutcome outcome = d.run(args);
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_NE(outcome.err.find(": cannot write the cleaned page: " + d.failure()), std::string::npos)
      << outcome.err;
  int written = 0;
  for (const std::string& name : names) {
    EXPECT_EQ(d.tree.read("site/" + name), bigPage(name[1])) << "the source changed";
    if (!d.tree.exists("small/out/" + name)) {
      EXPECT_NE(outcome.err.find("small/out/" + name), std::string::npos) << "not named: " << name;
      continue;
    }
    ++written;
    EXPECT_EQ(d.tree.read("small/out/" + name), cleaned(bigPage(name[1]))) << "cut short";
  }
  EXPECT_LT(written, static_cast<int>(names.size())) << "the disk never filled up";
  expectNoTempFile(d.tree);
}

TEST(FullDiskTest, PageOnAFullDiskIsKeptWholeInPlace) {
  Disk d;
  const std::string page = bigPage('k');
  // The page itself fits; its cleaned copy beside it does not.
  d.tree.write("small/page.htm", page);
  const CliOutcome outcome = d.run({"-i", "small/page.htm"});
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_NE(outcome.err.find("small/page.htm: cannot write the cleaned page: " + d.failure()),
            std::string::npos)
      << outcome.err;
  EXPECT_EQ(d.tree.read("small/page.htm"), page);
  expectNoTempFile(d.tree);
}

}  // namespace
}  // namespace quillmere::test
