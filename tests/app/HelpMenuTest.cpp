/*
 * Triggers the Help menu's actions on the real window and checks what comes out: a message box, an
 * address handed to the desktop, or the About box. UrlOpenerCapture records the addresses, and
 * modal boxes are answered by handlers set up before the action is triggered. Expected texts come
 * from LoadText, which follows the current language, so a test that switches language does so
 * before it triggers the action and compares.
 */
#include "../about/UrlOpenerCapture.h"
#include "MainWindowFixture.h"

#include "about/UnitAbout.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUrlQuery>

namespace quillmere {
namespace {

using HelpMenuTest = testing::MainWindowTest;

// Lower case because QUrl lowers the host when it parses an address, and one test compares the
// address as plain text. There is no slash at the end; the folders appended below bring their own.
const QString kSite = QStringLiteral("http://") + QStringLiteral(QUILLMERE_WEB_HOST).toLower();

TEST_F(HelpMenuTest, ItemsInTheirOrderWithTheirCaptions) {
  QMenu* help = Find<QMenu>("MenuHelp");
  QStringList items;
  // Flattening the menu to strings lets one comparison cover order, separators, object names and
  // captions.
  for (const QAction* action : help->actions())
    items << (action->isSeparator() ? QStringLiteral("-")
                                    : action->objectName() + QLatin1Char('=') + action->text());
  EXPECT_EQ(items, (QStringList{QStringLiteral("-"), QStringLiteral("ActHelp_Contents=Contents"),
                                QStringLiteral("ActHelp_Tips=Tips"), QStringLiteral("-"),
                                QStringLiteral("ActHelp_Products=Products of Lumaret Soft"),
                                QStringLiteral("-"),
                                QStringLiteral("ActHelp_GotoWebsite=Go to website..."),
                                QStringLiteral("ActHelp_SendMail=Send feedback (Email)..."),
                                QStringLiteral("-"), QStringLiteral("ActHelp_About=About")}));
  EXPECT_EQ(help->title(), QStringLiteral("&Help"));
  EXPECT_EQ(Find<QMenu>("MenuFile")->actions().constFirst(), Find<QAction>("ActFile_Preferences"));
  EXPECT_EQ(Find<QAction>("ActFile_Preferences")->text(), QStringLiteral("P&references..."));
}

TEST_F(HelpMenuTest, ContentsAndTipsShowTheirTexts) {
  // `text` is the number given to LoadText. `begins` is there because comparing with LoadText
  // alone would also pass if both sides were empty.
  struct Case {
    const char* action;
    int text;
    const char* begins;
  };
  const Case cases[] = {{"ActHelp_Contents", 25, "Step by step:"}, {"ActHelp_Tips", 26, "Tips:"}};
  for (const Case& c : cases) {
    const auto shown = AnswerBox(QMessageBox::Ok);
    Find<QAction>(c.action)->trigger();
    EXPECT_EQ(*shown, LoadText(c.text)) << c.action;
    EXPECT_TRUE(shown->startsWith(QLatin1String(c.begins))) << c.action;
  }
}

TEST_F(HelpMenuTest, WebPagesFollowTheLanguage) {
  struct Case {
    const char* language;
    const char* folder;
  };
  const Case cases[] = {{"ActLanguage_ChineseSimp", "/cn/"},
                        {"ActLanguage_ChineseTrad", "/big5/"},
                        {"ActLanguage_English", "/"}};
  for (const Case& c : cases) {
    Find<QAction>(c.language)->trigger();
    // Created anew in each pass, so the count of two below covers this language alone.
    testing::UrlOpenerCapture desktop;
    Find<QAction>("ActHelp_Products")->trigger();
    Find<QAction>("ActHelp_GotoWebsite")->trigger();
    const QString site = kSite + QLatin1String(c.folder);
    // Must stop the test on failure, since the next lines index both entries. For English the
    // folder is "/", which gives the site root and /products.html.
    ASSERT_EQ(desktop.Urls.size(), 2u) << c.language;
    EXPECT_EQ(desktop.Urls[0], QUrl(site + QStringLiteral("products.html"))) << c.language;
    EXPECT_EQ(desktop.Urls[1], QUrl(site)) << c.language;
  }
}

TEST_F(HelpMenuTest, FeedbackOpensAMailToTheSupportAddress) {
  testing::UrlOpenerCapture desktop;
  Find<QAction>("ActHelp_SendMail")->trigger();
  ASSERT_EQ(desktop.Urls.size(), 1u);
  const QUrl& mail = desktop.Urls.front();
  EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(mail.path(), QStringLiteral(QUILLMERE_SUPPORT_EMAIL));
  const QUrlQuery query(mail);
  // Decoded fully, so that percent-encoded spaces in the subject compare as plain spaces.
  EXPECT_TRUE(query.queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded)
                  .startsWith(QStringLiteral("Questions about Quillmere")));
  EXPECT_TRUE(query.hasQueryItem(QStringLiteral("Body")));
}

TEST_F(HelpMenuTest, ARefusedLinkIsReportedAndTheProgramGoesOn) {
  // With false the openings are reported as failed, but the addresses are still recorded, as the
  // count of two at the end shows.
  testing::UrlOpenerCapture desktop(false);
  const auto error = AnswerBox(QMessageBox::Ok);
  Find<QAction>("ActHelp_Products")->trigger();
  // The message ends with the address that failed, in brackets on a line of its own.
  EXPECT_TRUE(
      error->endsWith(QStringLiteral(" \r\n( ") + kSite + QStringLiteral("/products.html )")))
      << error->toStdString();
  const auto mailError = AnswerBox(QMessageBox::Ok);
  Find<QAction>("ActHelp_SendMail")->trigger();
  EXPECT_TRUE(mailError->contains(QStringLiteral("( mailto:"))) << mailError->toStdString();
  EXPECT_EQ(desktop.Urls.size(), 2u);
  EXPECT_TRUE(Window->isVisible());
}

TEST_F(HelpMenuTest, AboutShowsTheBoxInTheCurrentLanguage) {
  struct Case {
    const char* language;
    const char* ok;
  };
  // A null `ok` skips the literal caption check; the comparison with LoadText is made for both
  // languages.
  const Case cases[] = {{"ActLanguage_English", "Ok"}, {"ActLanguage_ChineseSimp", nullptr}};
  for (const Case& c : cases) {
    Find<QAction>(c.language)->trigger();
    auto title = std::make_shared<QString>();
    auto ok = std::make_shared<QString>();
    // Title and caption are copied out before the click that closes the box, and checked once the
    // trigger has returned.
    testing::WhenModalShows<TfrmAbout>([title, ok](TfrmAbout* box) {
      *title = box->windowTitle();
      auto* button = box->findChild<QPushButton*>(QStringLiteral("btnOK"));
      *ok = button->text();
      button->click();
    });
    Find<QAction>("ActHelp_About")->trigger();
    EXPECT_EQ(*title, LoadText(21) + QLatin1Char(' ') + LoadText(29)) << c.language;
    EXPECT_EQ(*ok, LoadText(46)) << c.language;
    if (c.ok) {
      EXPECT_EQ(*ok, QLatin1String(c.ok));
    }
  }
  // The box must be gone, or it would go on blocking the main window.
  EXPECT_FALSE(QApplication::activeModalWidget());
}

}  // namespace
}  // namespace quillmere
