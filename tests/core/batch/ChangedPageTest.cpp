// A page that is replaced, rewritten or taken away while a run cleans it is
// never lost under the cleaned copy of what was read: the run leaves it as it
// is and reports the page as failed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "RecordingSink.h"
#include "core/batch/BatchRun.h"
#include "core/batch/FileError.h"
#include "core/batch/PageHold.h"
#include "support/Files.h"

namespace quillmere::test {
namespace {

namespace fs = std::filesystem;

const std::string kDirty = "<p>old</p>\n<script>x()</script>\n";
const std::string kNew = "<p>new page, saved again meanwhile</p>\n";

// Sets the hold for one run and always clears it.
class HeldRun {
 public:
  explicit HeldRun(PageHold hold) { setPageHold(std::move(hold)); }
  ~HeldRun() { setPageHold({}); }
  HeldRun(const HeldRun&) = delete;
  HeldRun& operator=(const HeldRun&) = delete;
};

struct ChangeCase {
  const char* name;
  std::function<void(const std::string& page)> change;  // done while the page is held
  BackupControl backups;
  std::optional<std::string> after;  // the page's bytes afterwards; nothing: no page
};

TEST(ChangedPage, APageChangedWhileItIsCleanedIsLeftAsItIs) {
  const auto replace = [](const std::string& page) {
    writeFile(page + ".part", kNew);
    fs::rename(page + ".part", page);
  };
  const ChangeCase cases[] = {
      {"replaced by a rename, as a download does", replace, BackupControl::None, kNew},
      {"replaced by a rename, with a backup asked for", replace, BackupControl::Simple, kNew},
      {"rewritten in place, as an editor does",
       [](const std::string& page) { writeFile(page, kNew); }, BackupControl::None, kNew},
      {"taken away", [](const std::string& page) { fs::remove(page); }, BackupControl::None,
       std::nullopt},
      {"taken away, with a backup asked for", [](const std::string& page) { fs::remove(page); },
       BackupControl::Simple, std::nullopt},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree t;
    const std::string page = writeFile(t, "site/p.htm", kDirty);
    RunOptions options;
    options.destination = Destination::InPlace;
    options.backups = c.backups;
    RecordingSink sink;
    {
      const HeldRun held(c.change);
      BatchRun(options).run({page}, sink);
    }
    if (c.after) {
      EXPECT_EQ(t.read("site/p.htm"), *c.after);
    } else {
      EXPECT_FALSE(t.exists("site/p.htm"));
    }
    EXPECT_FALSE(t.exists("site/p.htm~")) << "no backup of a page that is not replaced";
    ASSERT_EQ(sink.failures.size(), 1u);
    EXPECT_EQ(sink.failures[0].kind, FailureKind::Write);
    EXPECT_EQ(sink.failures[0].error, FileError::ChangedMeanwhile);
    EXPECT_EQ(sink.pages(PageOutcome::Failed), std::vector<std::string>{page});
    // Nothing but the page (and what the change made) is left in its folder.
    for (const auto& entry : fs::directory_iterator(t.path("site"))) {
      EXPECT_EQ(entry.path().filename(), "p.htm");
    }
  }
}

TEST(ChangedPage, APageLeftAloneIsStillCleanedWithItsBackup) {
  TempTree t;
  const std::string page = writeFile(t, "p.htm", kDirty);
  RunOptions options;
  options.destination = Destination::InPlace;
  options.backups = BackupControl::Simple;
  RecordingSink sink;
  bool held = false;
  {
    const HeldRun hold([&](const std::string&) { held = true; });
    BatchRun(options).run({page}, sink);
  }
  EXPECT_TRUE(held);
  EXPECT_TRUE(sink.failures.empty());
  EXPECT_EQ(t.read("p.htm"), "<p>old</p>\r\n");
  EXPECT_EQ(t.read("p.htm~"), kDirty);
}

}  // namespace
}  // namespace quillmere::test
