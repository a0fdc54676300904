/*
 * Tests how links are handed to the desktop's opener and how failures are told to the user. A fake
 * xdg-open on PATH records the links and exits with a chosen status, while handlers registered
 * beforehand read and close the message box that follows. The opener runs as a process of its own,
 * so the tests wait for its traces or for the box instead of looking right after openLink.
 */
#include "gui/DesktopOpener.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "FakeOpener.h"
#include "i18n/Language.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"

namespace quillmere {
namespace {

class DesktopOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override { setLanguage(Language::English); }
  // A handler still waiting for its box would mean that an expected message never came, so each
  // test ends with this check.
  void TearDown() override { test::expectNoPendingModals(); }

  // The text of the next error box, once it has shown.
  static std::shared_ptr<QString> nextError() {
    // The text is shared between the handler and the test, as the box shows long after this
    // function has returned. It stays empty until then, which is what the tests wait on. Call this
    // before openLink.
    auto text = std::make_shared<QString>();
    test::whenModalShows<QMessageBox>([text](QMessageBox* box) {
      *text = box->text();
      // The click ends the modal box; without it the box would stay open and hold up the test.
      box->button(QMessageBox::Ok)->click();
    });
    return text;
  }
};

TEST_F(DesktopOpenerTest, LinksReachTheOpenerAsTheyStand) {
  const QByteArray links[] = {"mailto:a@b.c?Subject=x%20y&Body=%0D%0A%26%23%25",
                              "https://www.example.com/help?lang=en"};
  for (const QByteArray& link : links) {
    // A new opener for each link starts with an empty log, so the count of 1 below belongs to this
    // link alone.
    test::FakeOpener desktop;
    openLink(QString::fromLatin1(link), LinkFailure::Report);
    QTRY_COMPARE(desktop.links().size(), 1);
    // The encoded form is compared, byte for byte: decoding on the way would turn "%26" into "&"
    // and so split the mail's body into another field.
    EXPECT_EQ(desktop.links()[0].toEncoded(), link);
  }
}

TEST_F(DesktopOpenerTest, AFailingOpenerIsReportedInOneSentenceWithTheAddress) {
  // The complaint goes to the opener's standard error; the expected box names only the exit status
  // and the address, not this text.
  test::FakeOpener failing(3, "xdg-open: no method available");
  const auto error = nextError();
  openLink(QStringLiteral("mailto:a@b.c?Subject=x"), LinkFailure::Report);
  QTRY_VERIFY(!error->isEmpty());
  EXPECT_EQ(*error, QStringLiteral("The desktop could not open the link (exit status 3).\na@b.c"));
}

TEST_F(DesktopOpenerTest, ALongLinkIsShownWhole) {
  // A feedback mail's link runs to a thousand characters and more.
  const QString link = QStringLiteral("mailto:support@example.com?Subject=Questions&Body=") +
                       QStringLiteral("%0D%0A").repeated(200) + QStringLiteral("end");
  // The repeated part alone is 200 times 6, that is 1200 characters without a blank, far wider
  // than a message box.
  test::FakeOpener failing(3);
  auto cutWords = std::make_shared<QStringList>();
  auto shown = std::make_shared<QString>();
  test::whenModalShows<QMessageBox>([cutWords, shown](QMessageBox* box) {
    // Qt gives the text label of its message boxes this object name; the widths must be measured
    // on the label while the box is shown.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    *shown = box->text();
    // The label wraps at blanks only; a word wider than it is cut off.
    for (const QString& word : box->text().split(QRegularExpression(QStringLiteral("\\s+"))))
      if (label->fontMetrics().horizontalAdvance(word) > label->contentsRect().width())
        *cutWords << word.left(20);
    box->button(QMessageBox::Ok)->click();
  });
  openLink(link, LinkFailure::Report);
  QTRY_VERIFY(!shown->isEmpty());
  EXPECT_TRUE(cutWords->isEmpty()) << cutWords->join(QLatin1Char(' ')).toStdString();
  // The address, readable, without the encoded body.
  EXPECT_TRUE(shown->endsWith(QStringLiteral("\nsupport@example.com"))) << shown->toStdString();
  // The encoded line breaks occur only in the mail's body, so finding one would mean that the
  // whole link was shown.
  EXPECT_FALSE(shown->contains(QStringLiteral("%0D"))) << shown->toStdString();
}

TEST_F(DesktopOpenerTest, FailuresAskedToBeIgnoredShowNothing) {
  test::FakeOpener failing(3);
  openLink(QStringLiteral("mailto:a@b.c"), LinkFailure::Ignore);
  // The order of the waits matters: allHandled is also true before an opener has started, so the
  // noted link must be seen first. Only after the process has been dealt with does a missing box
  // prove that the failure was ignored.
  QTRY_COMPARE(failing.links().size(), 1);
  QTRY_VERIFY(test::FakeOpener::allHandled());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DesktopOpenerTest, TextThatIsNoLinkIsReportedAndNotHandedOn) {
  test::FakeOpener desktop;
  const auto error = nextError();
  // A path without a scheme is refused before any opener is started, so the fake opener's list
  // stays empty.
  openLink(QStringLiteral("/no/scheme/file.htm"), LinkFailure::Report);
  QTRY_VERIFY(!error->isEmpty());
  EXPECT_EQ(*error, QStringLiteral("The link is not valid.\n/no/scheme/file.htm"));
  EXPECT_TRUE(desktop.links().isEmpty());
}

// The box's copy button puts the address alone on the clipboard: a mail
// link's address without its subject, a web address as it reads.
TEST_F(DesktopOpenerTest, CopyAddressPutsTheAddressOnTheClipboard) {
  struct Case {
    const char* link;
    const char* copied;
  };
  // The mail link loses its scheme and everything from the question mark on. The web address keeps
  // its query, but "%C3%A9" is copied as the readable letter it encodes.
  const Case cases[] = {
      {"mailto:support@example.com?Subject=x%20y&Body=%0D%0A", "support@example.com"},
      {"https://www.example.com/caf%C3%A9?a=1", "https://www.example.com/caf\u00e9?a=1"},
  };
  for (const Case& c : cases) {
    // A known text is put there first, so the address of the case before, or one already on the
    // clipboard, can't pass for a fresh copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    test::FakeOpener failing(3);
    auto caption = std::make_shared<QString>();
    test::whenModalShows<QMessageBox>([caption](QMessageBox* box) {
      auto* copy = box->findChild<QPushButton*>(QStringLiteral("copyButton"));
      ASSERT_NE(copy, nullptr);
      *caption = copy->text();
      QTest::mouseClick(copy, Qt::LeftButton);
    });
    openLink(QString::fromLatin1(c.link), LinkFailure::Report);
    QTRY_VERIFY(!caption->isEmpty());
    EXPECT_EQ(*caption, QStringLiteral("&Copy address")) << c.link;
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.copied));
  }
}

}  // namespace
}  // namespace quillmere
