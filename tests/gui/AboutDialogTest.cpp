/*
 * Checks the about box through its named child widgets: texts in each language, size and place,
 * notice, links and icon. Where the box is shown modally, the call blocks until it closes, so a
 * callback is registered first, copies what is needed out of the live box and closes it, and the
 * comparisons follow. The other tests that need a box build it on the stack and drive it directly.
 * Language and application icon are shared by the whole process, so they are put back afterwards.
 */
#include "gui/AboutDialog.h"

#include "FakeOpener.h"
#include "gui/BuildConfig.h"
#include "i18n/Language.h"
#include "i18n/Text.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QUrlQuery>

#include <memory>

namespace quillmere {
namespace {

using test::whenModalShows;

QString utf8(const char* text) {
  return QString::fromUtf8(text);
}

// Searches all descendants of the box by object name and type. A missing widget is recorded with
// ADD_FAILURE and null is returned; a fatal assertion would not compile here, as it returns
// without a value.
template <typename T>
T* find(QWidget* box, const char* name) {
  auto* widget = box->findChild<T*>(QLatin1String(name));
  if (!widget) ADD_FAILURE() << "no widget " << name;
  return widget;
}

QString labelText(QWidget* box, const char* name) {
  return find<QLabel>(box, name)->text();
}

// The texts of a box, as the user reads them.
struct Texts {
  QString caption;
  QString name;
  QString email;
  QString website;
  QString ok;
  QString notice;
};

// Copies the strings out, so the result can still be compared after the box is gone.
Texts textsOf(QWidget* box) {
  return {box->windowTitle(),
          labelText(box, "programName"),
          labelText(box, "emailLabel"),
          labelText(box, "websiteLabel"),
          find<QPushButton>(box, "okButton")->text(),
          find<QPlainTextEdit>(box, "noticeText")->toPlainText()};
}

class AboutDialogTest : public ::testing::Test {
 protected:
  // Runs even after a test that stopped at a failed ASSERT, so a language set there does not carry
  // over into the next one.
  void TearDown() override {
    test::expectNoPendingModals();
    resetLanguage();
  }
};

TEST_F(AboutDialogTest, EachOpeningShowsTheCurrentLanguage) {
  struct Case {
    Language language;
    const char* caption;
    // The ampersands mark Qt's keyboard mnemonics; text() returns them too, so a changed shortcut
    // letter fails the comparison.
    const char* email;
    const char* website;
    const char* ok;
    const char* noticeStart;  // after the leading line break
    const char* hints[2];     // of the mail and the web-site link
  };
  const Case cases[] = {
      {Language::SimplifiedChinese,
       "关于 Quillmere",
       "Email(&E):",
       "网站(&W):",
       "确定(&K)",
       "Quillmere 是一个",
       {"请把您的意见、建议告诉作者", "访问 Lumaret Soft 的网站"}},
      {Language::English,
       "About Quillmere",
       "&Email:",
       "&Web site:",
       "O&K",
       "Quillmere cleans saved web pages in batch",
       {"Tell the author your opinions and suggestions", "Visit the web site of Lumaret Soft"}},
      {Language::TraditionalChinese,
       "關於 Quillmere",
       "Email(&E):",
       "網站(&W):",
       "確定(&K)",
       "Quillmere 是一個",
       {"請把您的意見、建議告訴作者", "訪問 Lumaret Soft 的網站"}},
  };
  for (const Case& c : cases) {
    setLanguage(c.language);
    // Shared with the callback, which holds its own copies of the pointers, so neither side
    // depends on how long the other lives.
    auto seen = std::make_shared<Texts>();
    auto hints = std::make_shared<QStringList>();
    // With this variable set, a picture of each box is saved in that directory, numbered by the
    // language's enum value; unset or empty, nothing is written.
    const QString grab = qEnvironmentVariable("QUILLMERE_GRAB_DIR");
    whenModalShows<AboutDialog>([seen, hints, grab, &c](AboutDialog* box) {
      if (!grab.isEmpty())
        box->grab().save(
            QStringLiteral("%1/about-%2.png").arg(grab).arg(static_cast<int>(c.language)));
      *seen = textsOf(box);
      *hints = {find<QLabel>(box, "emailLink")->toolTip(),
                find<QLabel>(box, "websiteLink")->toolTip()};
      // Has to come last: the click ends the modal loop, and the texts are read while the box
      // still exists.
      QTest::mouseClick(find<QPushButton>(box, "okButton"), Qt::LeftButton);
    });
    AboutDialog::showModal(nullptr);
    const std::string tag = "language " + std::to_string(static_cast<int>(c.language));
    EXPECT_EQ(seen->caption, utf8(c.caption)) << tag;
    EXPECT_EQ(seen->name, QStringLiteral("Quillmere")) << tag;
    EXPECT_EQ(seen->email, utf8(c.email)) << tag;
    EXPECT_EQ(seen->website, utf8(c.website)) << tag;
    EXPECT_EQ(seen->ok, utf8(c.ok)) << tag;
    // toPlainText() gives line breaks as a bare LF, so in English the notice has to begin with LF
    // and then "Quillmere cleans saved web pages in batch".
    EXPECT_TRUE(seen->notice.startsWith(QLatin1Char('\n') + utf8(c.noticeStart))) << tag;
    EXPECT_EQ(*hints, (QStringList{utf8(c.hints[0]), utf8(c.hints[1])})) << tag;
  }
  // The list includes hidden top-level widgets, so a box that was closed but not destroyed is
  // found as well.
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<AboutDialog*>(window), nullptr) << "a box outlived its showing";
}

TEST_F(AboutDialogTest, TheBoxKeepsItsSizeWhenShownAndItsNoticeItsLines) {
  for (Language language :
       {Language::English, Language::SimplifiedChinese, Language::TraditionalChinese}) {
    setLanguage(language);
    auto size = std::make_shared<QSize>();
    auto centre = std::make_shared<QPoint>();
    auto noticeWidth = std::make_shared<int>(0);
    // Measured while the box is on screen, when its layout and position are settled.
    whenModalShows<AboutDialog>([size, centre, noticeWidth](AboutDialog* box) {
      *size = box->size();
      *centre = box->frameGeometry().center();
      *noticeWidth = find<QPlainTextEdit>(box, "noticeText")->viewport()->width();
      box->accept();
    });
    QMainWindow owner;
    owner.setGeometry(100, 100, 544, 567);
    owner.show();
    AboutDialog::showModal(&owner);
    const std::string tag = "language " + std::to_string(static_cast<int>(language));
    EXPECT_GE(size->width(), 350) << tag;
    EXPECT_GE(size->height(), 338) << tag;
    // Centred over its window; frame and client centres round apart a little.
    const QPoint offset = *centre - owner.frameGeometry().center();
    // The distances along both axes are added: an offset of (2, -2) gives 4 and passes, (3, 2)
    // gives 5 and fails.
    EXPECT_LE(offset.manhattanLength(), 4) << tag << " " << offset.x() << "," << offset.y();
    // Room for about forty characters on a line of the notice.
    EXPECT_GE(*noticeWidth, QFontMetrics(QApplication::font()).averageCharWidth() * 40) << tag;
  }
}

TEST_F(AboutDialogTest, AnOpenBoxTakesTheNewLanguageWhenActivatedAgain) {
  setLanguage(Language::English);
  AboutDialog box;
  box.show();
  EXPECT_EQ(box.windowTitle(), QStringLiteral("About Quillmere"));
  setLanguage(Language::SimplifiedChinese);
  // Sent by hand, so the test needs no real change of the active window; sendEvent returns after
  // the box has handled it, and the texts can be checked at once.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&box, &activate);
  EXPECT_EQ(box.windowTitle(), utf8("关于 Quillmere"));
  EXPECT_EQ(find<QPushButton>(&box, "okButton")->text(), utf8("确定(&K)"));
}

TEST_F(AboutDialogTest, TheNoticeShowsEveryLineOfTheAboutText) {
  for (Language language :
       {Language::English, Language::SimplifiedChinese, Language::TraditionalChinese}) {
    setLanguage(language);
    AboutDialog box;
    auto* memo = find<QPlainTextEdit>(&box, "noticeText");
    const QStringList lines = uiText(Text::AboutNotice).split(QLatin1Char('\n'));
    // The memo keeps one block per line, and split() keeps empty parts, so blank lines count on
    // both sides. Fatal, because the loop below indexes by line number.
    ASSERT_EQ(memo->blockCount(), lines.size()) << static_cast<int>(language);
    for (int i = 0; i < lines.size(); ++i)
      EXPECT_EQ(memo->document()->findBlockByNumber(i).text(), lines[i])
          << static_cast<int>(language);
    EXPECT_TRUE(memo->isReadOnly());
    // What the program does, its license, the disclaimer: three paragraphs.
    EXPECT_GE(uiText(Text::AboutNotice).count(QStringLiteral("\n\n")), 2)
        << static_cast<int>(language);
  }
}

TEST(AboutNoticeTextTest, EveryLineBreakBecomesCrLf) {
  struct Case {
    const char* name;
    QString text;
    QString expected;
  };
  const Case cases[] = {
      {"line feeds", QStringLiteral("\na\n\nb"), QStringLiteral("\r\na\r\n\r\nb")},
      {"CR LF kept as one break", QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb")},
      {"a lone CR", QStringLiteral("a\rb\r"), QStringLiteral("a\r\nb\r\n")},
      {"LF CR is two breaks", QStringLiteral("a\n\rb"), QStringLiteral("a\r\n\r\nb")},
      {"no break", QStringLiteral("abc"), QStringLiteral("abc")},
  };
  for (const Case& c : cases) EXPECT_EQ(withCrLfLineBreaks(c.text), c.expected) << c.name;
  setLanguage(Language::English);
  // The lookbehind is tested after the LF has matched, so the pattern finds just an LF without a
  // CR before it: "a\nb" matches, "a\r\nb" does not.
  EXPECT_FALSE(aboutNoticeText().contains(QRegularExpression(QStringLiteral("\n(?<!\r\n)"))));
  EXPECT_TRUE(aboutNoticeText().startsWith(QStringLiteral("\r\n")));
  // This test does not use the fixture, so it resets the language itself.
  resetLanguage();
}

TEST_F(AboutDialogTest, LinksOpenTheSupportMailAndTheMainSite) {
  setLanguage(Language::English);
  AboutDialog box;
  box.show();
  auto* mail = find<QLabel>(&box, "emailLink");
  auto* site = find<QLabel>(&box, "websiteLink");
  EXPECT_EQ(mail->text(), QString::fromUtf8(build::kSupportEmail));
  EXPECT_EQ(site->text(), QStringLiteral("http://") + QString::fromUtf8(build::kWebHost).toLower());
  test::FakeOpener opened;
  QTest::mouseClick(mail, Qt::LeftButton);
  // Waiting for the first link before clicking the second fixes their order: index 0 is the mail,
  // index 1 the site.
  QTRY_COMPARE(opened.links().size(), 1);
  QTest::mouseClick(site, Qt::LeftButton);
  QTRY_COMPARE(opened.links().size(), 2);
  const QUrl mailto = opened.links()[0];
  EXPECT_EQ(mailto.scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(mailto.path(), QString::fromUtf8(build::kSupportEmail));
  // The subject is percent-encoded in the link; full decoding gives back its spaces for the
  // comparison.
  EXPECT_EQ(QUrlQuery(mailto).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
            QStringLiteral("Suggestions about Quillmere"));
  EXPECT_EQ(opened.links()[1], QUrl(site->text()));
}

TEST_F(AboutDialogTest, LinksAreReachedWithTabAndOpenedWithEnter) {
  setLanguage(Language::English);
  AboutDialog box;
  box.show();
  // Without an active window there may be no focus widget to receive the Tab keys below.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  auto* site = find<QLabel>(&box, "websiteLink");
  test::FakeOpener opened;
  // Tab goes round the box's controls and comes to the link.
  for (int i = 0; i < 10 && !site->hasFocus(); ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // The loop gives up after ten Tabs, so a link that cannot take the focus fails here instead of
  // looping forever.
  ASSERT_TRUE(site->hasFocus());
  QTest::keyClick(site, Qt::Key_Return);
  QTRY_COMPARE(opened.links().size(), 1);
  EXPECT_EQ(opened.links()[0], QUrl(site->text()));
}

TEST_F(AboutDialogTest, ALinkTheDesktopFailsToOpenIsNotReported) {
  AboutDialog box;
  box.show();
  test::FakeOpener failing(3, "xdg-open: no method available");
  QTest::mouseClick(find<QLabel>(&box, "emailLink"), Qt::LeftButton);
  QTRY_COMPARE(failing.links().size(), 1);
  // Only once the failure has been handled does the absence of a message box mean anything;
  // checked earlier, it could pass too soon.
  QTRY_VERIFY(test::FakeOpener::allHandled());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(box.isVisible());
}

TEST_F(AboutDialogTest, ShowsItsWindowsIconElseTheApplications) {
  auto solid = [](Qt::GlobalColor colour) {
    QPixmap pixmap(64, 64);
    pixmap.fill(colour);
    return QIcon(pixmap);
  };
  auto shownColour = [](const AboutDialog& box) {
    const QPixmap shown = find<QLabel>(const_cast<AboutDialog*>(&box), "programIcon")->pixmap();
    // In a picture 33 pixels wide and high, indices run from 0 to 32, so (16, 16) below is the
    // exact middle, away from edges blended by scaling.
    EXPECT_EQ(shown.size(), QSize(33, 33));
    return shown.toImage().pixelColor(16, 16);
  };
  const QIcon oldIcon = QApplication::windowIcon();
  QApplication::setWindowIcon(solid(Qt::red));
  {
    AboutDialog box;
    EXPECT_EQ(shownColour(box), QColor(Qt::red)) << "no parent";
  }
  {
    QMainWindow mainWindow;
    // The application's icon is still red here, so green shows that the parent window's icon takes
    // precedence.
    mainWindow.setWindowIcon(solid(Qt::green));
    mainWindow.show();
    AboutDialog box(&mainWindow);
    EXPECT_EQ(shownColour(box), QColor(Qt::green)) << "main window";
  }
  QApplication::setWindowIcon(oldIcon);
}

}  // namespace
}  // namespace quillmere
