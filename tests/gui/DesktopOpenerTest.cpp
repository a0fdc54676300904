#include "gui/DesktopOpener.h"

#include <gtest/gtest.h>

#include "LinkCapture.h"
#include "support/QStringPrinter.h"

namespace quillmere {
namespace {

using test::LinkCapture;

TEST(DesktopOpenerTest, LinksReachTheDesktopAsTheyStand) {
  struct Case {
    const char* name;
    const char* given;
    QByteArray url;
  };
  const Case cases[] = {
      {"encoded mailto link passes unchanged", "mailto:a@b.c?Subject=x%20y&Body=%0D%0A%26%23%25",
       "mailto:a@b.c?Subject=x%20y&Body=%0D%0A%26%23%25"},
      {"web address", "https://www.example.com/help?lang=en",
       "https://www.example.com/help?lang=en"},
  };
  for (const auto& c : cases) {
    LinkCapture capture;
    EXPECT_TRUE(openLink(QString::fromLatin1(c.given), true)) << c.name;
    ASSERT_EQ(capture.urls.size(), 1u) << c.name;
    EXPECT_EQ(capture.urls[0].toEncoded(), c.url) << c.name;
  }
}

TEST(DesktopOpenerTest, RefusalRaisesOnlyWhenAsked) {
  const QString link = QStringLiteral("mailto:a@b.c");
  LinkCapture refusing(false);
  EXPECT_FALSE(openLink(link, false));
  try {
    openLink(link, true);
    ADD_FAILURE() << "no error";
  } catch (const LinkRefusedError& e) {
    EXPECT_EQ(e.message(),
              QStringLiteral("No application is associated with this link. \r\n( mailto:a@b.c )"));
  }
  EXPECT_EQ(refusing.urls.size(), 2u);
}

TEST(DesktopOpenerTest, TextThatIsNoLinkIsNotHandedOn) {
  LinkCapture capture;
  EXPECT_FALSE(openLink(QStringLiteral("/no/scheme/file.htm"), false));
  EXPECT_THROW(openLink(QStringLiteral("/no/scheme/file.htm"), true), LinkRefusedError);
  EXPECT_TRUE(capture.urls.empty());
}

TEST(DesktopOpenerTest, HookIsRemovedAgain) {
  LinkOpener before = setLinkOpenerForTesting({});
  EXPECT_FALSE(before) << "no hook outside a capture";
  {
    LinkCapture outer;
    {
      LinkCapture inner;
      openLink(QStringLiteral("mailto:x@y.z"), false);
      EXPECT_EQ(inner.urls.size(), 1u);
    }
    openLink(QStringLiteral("mailto:x@y.z"), false);
    EXPECT_EQ(outer.urls.size(), 1u);
  }
  EXPECT_FALSE(setLinkOpenerForTesting({}));
}

}  // namespace
}  // namespace quillmere
