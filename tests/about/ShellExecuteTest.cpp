/*
 * Checks how a text becomes a URL, how that URL reaches the opener hook and what a failure leads
 * to. The second argument of ShellExecuteFile chooses between raising ShellExecuteError and
 * returning false. UrlOpenerCapture takes the place of the desktop through SetUrlOpener, which
 * returns the previous hook and so lets captures nest.
 */
#include "about/lmShellExecute.h"

#include <gtest/gtest.h>

#include <QTemporaryFile>
#include "QStringPrinter.h"

#include "UrlOpenerCapture.h"

namespace quillmere {
namespace {

using testing::UrlOpenerCapture;

TEST(ShellExecuteTest, LinksAndFilesBecomeTheirUrls) {
  QTemporaryFile file;
  // The file must exist on disk, since a missing one is not handed to the opener.
  ASSERT_TRUE(file.open());
  struct Case {
    const char* name;
    QString given;
    QByteArray url;
  };
  const Case cases[] = {
      {"encoded mailto link passes unchanged", "mailto:a@b.c?Subject=x%20y&Body=%0D%0A%26%23%25",
       "mailto:a@b.c?Subject=x%20y&Body=%0D%0A%26%23%25"},
      {"web address", "https://www.example.com/help?lang=en",
       "https://www.example.com/help?lang=en"},
      {"local file", file.fileName(), QUrl::fromLocalFile(file.fileName()).toEncoded()},
  };
  for (const auto& c : cases) {
    UrlOpenerCapture capture;
    EXPECT_TRUE(ShellExecuteFile(c.given, true)) << c.name;
    ASSERT_EQ(capture.Urls.size(), 1u) << c.name;
    // Compares the encoded bytes, so a changed escape such as %20 would show.
    EXPECT_EQ(capture.Urls[0].toEncoded(), c.url) << c.name;
  }
}

TEST(ShellExecuteTest, DriveLetterIsNoScheme) {
  EXPECT_TRUE(ShellTargetUrl(QStringLiteral("C:/Program Files/x.htm")).isLocalFile());
}

TEST(ShellExecuteTest, RefusalRaisesOnlyWhenAsked) {
  const QString link = QStringLiteral("mailto:a@b.c");
  {
    UrlOpenerCapture refusing(false);
    EXPECT_FALSE(ShellExecuteFile(link, false));
    try {
      ShellExecuteFile(link, true);
      ADD_FAILURE() << "no error";
    } catch (const ShellExecuteError& e) {
      EXPECT_EQ(
          e.message(),
          QStringLiteral("No application is associated with this link. \r\n( mailto:a@b.c )"));
    }
    // Both calls reached the opener; the flag changes only how the refusal is reported.
    EXPECT_EQ(refusing.Urls.size(), 2u);
  }
  // This opener accepts, so the failures below come from the missing file.
  UrlOpenerCapture capture;
  const QString missing = QStringLiteral("/no/such/file.htm");
  EXPECT_FALSE(ShellExecuteFile(missing, false));
  EXPECT_THROW(ShellExecuteFile(missing, true), ShellExecuteError);
  EXPECT_TRUE(capture.Urls.empty()) << "a missing file is not handed on";
}

TEST(ShellExecuteTest, HookIsRemovedAgain) {
  // Setting an empty hook returns the one in place, so this line both reads and clears it.
  UrlOpener before = SetUrlOpener({});
  EXPECT_FALSE(before) << "no hook outside a capture";
  {
    UrlOpenerCapture outer;
    {
      UrlOpenerCapture inner;
      ShellExecuteFile(QStringLiteral("mailto:x@y.z"), false);
      EXPECT_EQ(inner.Urls.size(), 1u);
    }
    // The destructor of inner has put the hook of outer back. The count of one shows that outer
    // did not see the call made while inner was active.
    ShellExecuteFile(QStringLiteral("mailto:x@y.z"), false);
    EXPECT_EQ(outer.Urls.size(), 1u);
  }
  EXPECT_FALSE(SetUrlOpener({}));
}

}  // namespace
}  // namespace quillmere
