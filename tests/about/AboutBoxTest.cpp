/*
 * Drives a real TfrmAbout box, both modally through ShowAboutBox and as a local object, and checks
 * its texts, links, notice and icon. For a modal showing the test first registers a callback with
 * WhenModalShows and then makes the blocking call; the callback reads the box and clicks OK so
 * that the call can return. Widgets are looked up by object name through Find, so renaming one in
 * the box breaks these tests. The language set with SetLanguage outlives a single box, so tests
 * whose texts depend on it set it themselves, and the text offset is reset afterwards.
 */
#include "../support/ModalDriver.h"
#include "QStringPrinter.h"
#include "UrlOpenerCapture.h"
#include "about/MakerAddresses.h"
#include "about/UnitAbout.h"
#include "settings/uRCLanguage.h"

#include <gtest/gtest.h>
#include <QApplication>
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

using testing::UrlOpenerCapture;
using testing::WhenModalShows;

QString Utf8(const char* text) {
  return QString::fromUtf8(text);
}

// A miss records a failure that names the widget and still returns null, because ADD_FAILURE does
// not leave the function.
template <typename T>
T* Find(QWidget* box, const char* name) {
  auto* widget = box->findChild<T*>(QLatin1String(name));
  if (!widget) ADD_FAILURE() << "no widget " << name;
  return widget;
}

QString LabelText(QWidget* box, const char* name) {
  return Find<QLabel>(box, name)->text();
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

// Copies the texts into plain strings, so that they can be compared after the box is gone. The
// initialisers follow the member order of Texts, so a new field must go in the same place in both.
Texts Read(QWidget* box) {
  return {box->windowTitle(),
          LabelText(box, "LabelAPPname"),
          LabelText(box, "LbEmail"),
          LabelText(box, "LbWebsite"),
          Find<QPushButton>(box, "btnOK")->text(),
          Find<QPlainTextEdit>(box, "Memo1")->toPlainText()};
}

class AboutBoxTest : public ::testing::Test {
 protected:
  // GoogleTest calls this even after a fatal assertion has ended the test body, so the reset is
  // not skipped and the next test does not depend on the order of the run.
  void TearDown() override {
    testing::ExpectNoPendingModals();
    ResetTextOffset();
  }
};

TEST_F(AboutBoxTest, EachOpeningShowsTheCurrentLanguage) {
  struct Case {
    std::uint8_t language;
    const char* caption;
    const char* email;
    const char* website;
    const char* ok;
    const char* noticeStart;  // after the leading line break
  };
  // Each pass has to replace the texts of the language before it. Both Chinese notices open with
  // the same characters, so it is the caption, website and OK texts that tell the two scripts
  // apart.
  const Case cases[] = {
      {LanguageChineseSimp, "关于 Quillmere", "Email:", "网站:", "确定", "Quillmere 是一个"},
      {LanguageEnglish, "About Quillmere", "Email:", "Web site:", "Ok",
       "Quillmere and its documentation are the property of Lumaret Soft."},
      {LanguageChineseTrad, "關於 Quillmere", "Email:", "網站:", "確定", "Quillmere 是一個"},
  };
  for (const Case& c : cases) {
    SetLanguage(c.language);
    // Shared with the callback, which fills them while the box is open; the checks read them after
    // ShowAboutBox has returned.
    auto seen = std::make_shared<Texts>();
    auto hints = std::make_shared<QStringList>();
    // When the variable is set, each pass saves a picture of the box there, named after the
    // language number. Unset, it reads as an empty string and no picture is taken.
    const QString grab = qEnvironmentVariable("QUILLMERE_GRAB_DIR");
    // Must be registered before ShowAboutBox, which blocks until the box closes. Capturing c by
    // reference holds because the callback runs within the same pass of the loop.
    WhenModalShows<TfrmAbout>([seen, hints, grab, &c](TfrmAbout* box) {
      if (!grab.isEmpty())
        box->grab().save(QStringLiteral("%1/about-%2.png").arg(grab).arg(c.language));
      *seen = Read(box);
      *hints = {Find<QLabel>(box, "Label1")->toolTip(), Find<QLabel>(box, "Label2")->toolTip()};
      QTest::mouseClick(Find<QPushButton>(box, "btnOK"), Qt::LeftButton);
    });
    ShowAboutBox();
    const std::string tag = "language " + std::to_string(c.language);
    // Had the callback not run, the strings would still be empty and this comparison would fail.
    EXPECT_EQ(seen->caption, Utf8(c.caption)) << tag;
    EXPECT_EQ(seen->name, QStringLiteral("Quillmere")) << tag;
    EXPECT_EQ(seen->email, Utf8(c.email)) << tag;
    EXPECT_EQ(seen->website, Utf8(c.website)) << tag;
    EXPECT_EQ(seen->ok, Utf8(c.ok)) << tag;
    EXPECT_TRUE(seen->notice.startsWith(QLatin1Char('\n') + Utf8(c.noticeStart))) << tag;
    // The hints are the box's own and stay whatever the language.
    EXPECT_EQ(*hints,
              (QStringList{Utf8("请把您的意见、建议告诉作者"), Utf8("访问 Lumaret Soft 的网站")}))
        << tag;
  }
  // ShowAboutBox has to destroy its box; one that was merely hidden would still be found among the
  // top-level widgets.
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<TfrmAbout*>(window), nullptr) << "a box outlived its showing";
}

TEST_F(AboutBoxTest, AnOpenBoxTakesTheNewLanguageWhenActivatedAgain) {
  SetLanguage(LanguageEnglish);
  TfrmAbout box;
  box.show();
  EXPECT_EQ(box.windowTitle(), QStringLiteral("About Quillmere"));
  SetLanguage(LanguageChineseSimp);
  // Sent by hand, so the test does not depend on the window system giving the box the focus.
  // sendEvent delivers at once and does not take ownership, so a local event will do.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&box, &activate);
  EXPECT_EQ(box.windowTitle(), Utf8("关于 Quillmere"));
  EXPECT_EQ(Find<QPushButton>(&box, "btnOK")->text(), Utf8("确定"));
}

TEST_F(AboutBoxTest, TheNoticeShowsEveryLineOfTextTwentyEight) {
  for (std::uint8_t language : {LanguageEnglish, LanguageChineseSimp, LanguageChineseTrad}) {
    SetLanguage(language);
    TfrmAbout box;
    auto* memo = Find<QPlainTextEdit>(&box, "Memo1");
    // split keeps empty parts, so blank lines count too: a text of the form "\na\n\nb" gives four
    // entries, matching four blocks in the memo.
    const QStringList lines = LoadText(28).split(QLatin1Char('\n'));
    // Ends the test on a wrong count, since the comparison by index would then set shifted lines
    // against each other. The cast to int is for the message, where a std::uint8_t would be
    // printed as a character.
    ASSERT_EQ(memo->blockCount(), lines.size()) << int(language);
    for (int i = 0; i < lines.size(); ++i)
      EXPECT_EQ(memo->document()->findBlockByNumber(i).text(), lines[i]) << int(language);
    EXPECT_TRUE(memo->isReadOnly());
    // Freeware, disclaimer, permission: the notice has at least four paragraphs.
    EXPECT_GE(LoadText(28).count(QStringLiteral("\n\n")), 3) << int(language);
  }
}

TEST(AboutNoticeText, EveryLineBreakBecomesCrLf) {
  struct Case {
    const char* name;
    QString text;
    QString expected;
  };
  // CR LF is one break, while a CR or LF outside that pair is a break of its own. In "a\n\rb" the
  // LF comes first and does not pair with the CR after it, so the result holds two CR LF.
  const Case cases[] = {
      {"line feeds", QStringLiteral("\na\n\nb"), QStringLiteral("\r\na\r\n\r\nb")},
      {"CR LF kept as one break", QStringLiteral("a\r\nb"), QStringLiteral("a\r\nb")},
      {"a lone CR", QStringLiteral("a\rb\r"), QStringLiteral("a\r\nb\r\n")},
      {"LF CR is two breaks", QStringLiteral("a\n\rb"), QStringLiteral("a\r\n\r\nb")},
      {"no break", QStringLiteral("abc"), QStringLiteral("abc")},
  };
  for (const Case& c : cases) EXPECT_EQ(WithCrLfLineBreaks(c.text), c.expected) << c.name;
  SetLanguage(LanguageEnglish);
  // Finds an LF that has no CR before it: once the LF is matched, the lookbehind rejects the match
  // if the last two characters are CR LF.
  EXPECT_FALSE(AboutNoticeText().contains(QRegularExpression(QStringLiteral("\n(?<!\r\n)"))));
  EXPECT_TRUE(AboutNoticeText().startsWith(QStringLiteral("\r\n")));
  // This test does not use the fixture, so it has to undo the effect of SetLanguage itself.
  ResetTextOffset();
}

TEST_F(AboutBoxTest, LinksOpenTheSupportMailAndTheMainSite) {
  SetLanguage(LanguageEnglish);
  TfrmAbout box;
  box.show();
  auto* mail = Find<QLabel>(&box, "Label1");
  auto* site = Find<QLabel>(&box, "Label2");
  EXPECT_EQ(mail->text(), QStringLiteral(QUILLMERE_SUPPORT_EMAIL));
  EXPECT_EQ(site->text(), QStringLiteral("http://") + QStringLiteral(QUILLMERE_WEB_HOST).toLower());
  // In place before the clicks, so that the links end up in the list instead of on the desktop.
  UrlOpenerCapture opened;
  QTest::mouseClick(mail, Qt::LeftButton);
  QTest::mouseClick(site, Qt::LeftButton);
  // Fatal, because the lines below index the list. The entries stand in the order of the clicks,
  // mail first.
  ASSERT_EQ(opened.Urls.size(), 2u);
  const QUrl& mailto = opened.Urls[0];
  EXPECT_EQ(mailto.scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(mailto.path(), QStringLiteral(QUILLMERE_SUPPORT_EMAIL));
  // The blanks of the subject are encoded in the link, so it is compared in its decoded form.
  EXPECT_EQ(QUrlQuery(mailto).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
            QStringLiteral("Suggestions about Quillmere"));
  EXPECT_EQ(opened.Urls[1], QUrl(site->text()));
}

// The help commands raise ShellExecuteError when the opener refuses; the box lets the refusal pass
// and stays open. The one recorded address shows that opening was really tried.
TEST_F(AboutBoxTest, ARefusedLinkIsNotReported) {
  TfrmAbout box;
  box.show();
  UrlOpenerCapture refusing(false);
  EXPECT_NO_THROW(QTest::mouseClick(Find<QLabel>(&box, "Label1"), Qt::LeftButton));
  EXPECT_EQ(refusing.Urls.size(), 1u);
  EXPECT_TRUE(box.isVisible());
}

TEST_F(AboutBoxTest, ShowsTheMainWindowsIconElseTheApplications) {
  // A single colour makes the icon recognisable after it has been scaled from 64 to 33 pixels.
  auto solid = [](Qt::GlobalColor colour) {
    QPixmap pixmap(64, 64);
    pixmap.fill(colour);
    return QIcon(pixmap);
  };
  // Reads the middle pixel of the 33 by 33 picture, well away from the edges. The const_cast is
  // needed because Find takes a mutable widget.
  auto shownColour = [](const TfrmAbout& box) {
    const QPixmap shown = Find<QLabel>(const_cast<TfrmAbout*>(&box), "Image1")->pixmap();
    EXPECT_EQ(shown.size(), QSize(33, 33));
    return shown.toImage().pixelColor(16, 16);
  };
  // The application icon is shared by the whole process, so it is kept here and put back at the
  // end.
  const QIcon oldIcon = QApplication::windowIcon();
  QApplication::setWindowIcon(solid(Qt::red));
  {
    TfrmAbout box;
    EXPECT_EQ(shownColour(box), QColor(Qt::red)) << "no main window";
  }
  {
    // Nothing hands this window to the box, which has to find it by itself. The red application
    // icon is still set, so green shows that the main window goes first.
    QMainWindow mainWindow;
    mainWindow.setWindowIcon(solid(Qt::green));
    mainWindow.show();
    TfrmAbout box;
    EXPECT_EQ(shownColour(box), QColor(Qt::green)) << "main window";
  }
  QApplication::setWindowIcon(oldIcon);
}

}  // namespace
}  // namespace quillmere
