/*
 * Tests the sentences that tell the user why a page was not cleaned. They are built in layers: a
 * reason text for the error code, a failure text that puts the reason after the file and what went
 * wrong with it, and a heading that counts the pages. The English is compared both with fixed
 * texts and with the core's own description, so the two wordings can't drift apart. The language
 * is global state, so it is set before each test and reset after it.
 */
#include "gui/FailureText.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/batch/FileError.h"
#include "i18n/Language.h"
#include "support/QStringPrinter.h"

namespace quillmere {
namespace {

class FailureTextTest : public ::testing::Test {
 protected:
  void SetUp() override { setLanguage(Language::English); }
  void TearDown() override { resetLanguage(); }
};

// Fills in all three paths, each different, whatever the kind needs. A text that picked the wrong
// one, such as the output in place of the page, would then differ from the expected one.
PageFailure failureOf(FailureKind kind, std::error_code error = {}) {
  PageFailure failure;
  failure.kind = kind;
  failure.page = "/srv/site/a.htm";
  failure.path = "/out/a.htm";
  failure.error = error;
  failure.otherPage = "/srv/other/a.htm";
  return failure;
}

TEST_F(FailureTextTest, EveryKindNamesItsFileFirst) {
  // The same error is given to every kind, but only Folder, Read and Write end with its reason.
  // The others explain themselves, and the expected texts show that the error is left out there.
  // Folder and Write begin with the output path, the rest with the page.
  const std::error_code full = std::make_error_code(std::errc::no_space_on_device);
  struct Case {
    FailureKind kind;
    const char* text;
  };
  const Case cases[] = {
      {FailureKind::Missing, "/srv/site/a.htm: passed over: no such file"},
      {FailureKind::NotRegular, "/srv/site/a.htm: passed over: not a regular file"},
      {FailureKind::Folder, "/out/a.htm: cannot create the folder: no space left on the disk"},
      {FailureKind::Read, "/srv/site/a.htm: cannot read the page: no space left on the disk"},
      {FailureKind::Write, "/out/a.htm: cannot write the cleaned page: no space left on the disk"},
      {FailureKind::OutputIsLink, "/srv/site/a.htm: output is a symbolic link: /out/a.htm"},
      {FailureKind::OutsideDestination,
       "/srv/site/a.htm: the output folder leads outside the destination through a symbolic "
       "link: /out/a.htm"},
      {FailureKind::OwnSource, "/srv/site/a.htm: the output is the page itself: /out/a.htm"},
      {FailureKind::SharedOutput,
       "/srv/site/a.htm: would overwrite the cleaned copy of /srv/other/a.htm: /out/a.htm"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(failureText(failureOf(c.kind, full)), QString::fromUtf8(c.text))
        << static_cast<int>(c.kind);
}

// Each failure is worded once: the window's English is the core's
// (PageFailure::Describe), which the command line prints; the window's texts
// are its translations. Here with a reason both word alike.
TEST_F(FailureTextTest, EnglishIsTheCoresWording) {
  // This reason is one that both sides word in the same way; a code the window has no text for
  // would not do for the comparison.
  const std::error_code missing = std::make_error_code(std::errc::no_such_file_or_directory);
  // The window keeps no backups and copies no other files, so meets neither.
  for (const FailureKind kind :
       {FailureKind::Missing, FailureKind::NotRegular, FailureKind::Folder, FailureKind::Read,
        FailureKind::Write, FailureKind::OutputIsLink, FailureKind::OutsideDestination,
        FailureKind::OwnSource, FailureKind::SharedOutput}) {
    // NotRegular gets the core's own error code, the one that fits its kind; the other eight kinds
    // share the system's "no such file".
    const std::error_code error =
        kind == FailureKind::NotRegular ? make_error_code(FileError::NotRegularFile) : missing;
    const PageFailure failure = failureOf(kind, error);
    EXPECT_EQ(failureText(failure), QString::fromStdString(failure.describe()))
        << static_cast<int>(kind);
  }
}

TEST_F(FailureTextTest, ReasonsOfTheSystemAndTheCoreHaveTextsOfTheirOwn) {
  struct Case {
    std::error_code error;
    const char* english;
    const char* traditional;
  };
  // The codes come from the generic, the system and the core's own category, and EACCES shows that
  // the system category is understood like the generic one. EXDEV has no text of its own and falls
  // back to its number, 18 on Linux.
  const Case cases[] = {
      {std::error_code(ENOENT, std::generic_category()), "no such file", "文件不存在"},
      {std::error_code(EACCES, std::system_category()), "permission denied", "權限不足"},
      {std::error_code(EROFS, std::generic_category()), "the file system is read-only",
       "文件系統為只讀"},
      {std::error_code(ENOTDIR, std::generic_category()), "a part of the path is no folder",
       "路徑中有一部分不是文件夾"},
      {make_error_code(FileError::ReadOnly), "the file is read-only", "文件為只讀"},
      {make_error_code(FileError::NoTemporaryName), "no free temporary file name",
       "沒有可用的臨時文件名"},
      {std::error_code(EXDEV, std::generic_category()), "system error 18", "系統錯誤 18"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reasonText(c.error), QString::fromUtf8(c.english)) << c.error.message();
    // The same error object is worded again after the switch, so the text must be chosen at the
    // time of the call. English is set back for the next case, whose first check expects it.
    setLanguage(Language::TraditionalChinese);
    EXPECT_EQ(reasonText(c.error), QString::fromUtf8(c.traditional)) << c.error.message();
    setLanguage(Language::English);
  }
}

TEST_F(FailureTextTest, TheHeadingCountsPagesInTheirNumber) {
  // English needs two forms, "1 page" and "3 pages". The Chinese heading below is checked with its
  // measure word and its full-width colon.
  EXPECT_EQ(failedPagesHeading(1), QStringLiteral("1 page could not be cleaned:"));
  EXPECT_EQ(failedPagesHeading(3), QStringLiteral("3 pages could not be cleaned:"));
  setLanguage(Language::SimplifiedChinese);
  EXPECT_EQ(failedPagesHeading(1), QString::fromUtf8("1 个页面未能清理："));
}

}  // namespace
}  // namespace quillmere
