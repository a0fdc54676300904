/*
 * Works through the Help menu by triggering its actions, found by object name, and looks at the
 * boxes they show or the links they send to the desktop. A FakeOpener in scope records the links
 * and can be told to fail. Links and error reports may come after trigger() has returned and are
 * waited for, while the information and About boxes are finished by then. Handlers for boxes are
 * set up before the action is triggered.
 */
#include "FakeOpener.h"
#include "MainWindowFixture.h"

#include "gui/AboutDialog.h"
#include "gui/BuildConfig.h"
#include "i18n/Text.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QUrlQuery>

namespace quillmere {
namespace {

using HelpMenuTest = test::MainWindowTest;

// QUrl keeps host names in lower case, so the host is lowered here for the comparisons with plain
// message text. There is no slash at the end; each use adds its own.
const QString kSite = QStringLiteral("http://") + QString::fromUtf8(build::kWebHost).toLower();

TEST_F(HelpMenuTest, ItemsInTheirOrderWithTheirCaptions) {
  QMenu* help = find<QMenu>("helpMenu");
  QStringList items;
  // Each entry becomes one string, a separator "-" and an action its name and caption, so a single
  // comparison catches a wrong order as well as a missing or extra item.
  for (const QAction* action : help->actions())
    items << (action->isSeparator() ? QStringLiteral("-")
                                    : action->objectName() + QLatin1Char('=') + action->text());
  EXPECT_EQ(items,
            (QStringList{QStringLiteral("-"), QStringLiteral("contentsAction=&Contents"),
                         QStringLiteral("tipsAction=&Tips"), QStringLiteral("-"),
                         QStringLiteral("productsAction=&Products of Lumaret Soft"),
                         QStringLiteral("-"), QStringLiteral("websiteAction=Go to &website..."),
                         QStringLiteral("feedbackAction=Send &feedback (Email)..."),
                         QStringLiteral("-"), QStringLiteral("aboutAction=&About")}));
  EXPECT_EQ(help->title(), QStringLiteral("&Help"));
  EXPECT_EQ(find<QMenu>("fileMenu")->actions().constFirst(), find<QAction>("preferencesAction"));
  EXPECT_EQ(find<QAction>("preferencesAction")->text(), QStringLiteral("P&references..."));
}

TEST_F(HelpMenuTest, ContentsAndTipsShowTheirTextsInAnInformationBox) {
  // begins holds fixed English words. Comparing with uiText alone would also pass if the text were
  // empty on both sides.
  struct Case {
    const char* action;
    Text text;
    const char* begins;
  };
  const Case cases[] = {{"contentsAction", Text::ContentsText, "Step by step:"},
                        {"tipsAction", Text::TipsText, "Tips:"}};
  for (const Case& c : cases) {
    auto shown = std::make_shared<std::pair<QString, QMessageBox::Icon>>();
    test::whenModalShows<QMessageBox>([shown](QMessageBox* box) {
      *shown = {box->text(), box->icon()};
      box->button(QMessageBox::Ok)->click();
    });
    // Returns only after the handler has closed the box, so the captured text and icon can be read
    // at once.
    find<QAction>(c.action)->trigger();
    EXPECT_EQ(shown->first, uiText(c.text)) << c.action;
    EXPECT_TRUE(shown->first.startsWith(QLatin1String(c.begins))) << c.action;
    EXPECT_EQ(shown->second, QMessageBox::Information) << c.action;
  }
}

TEST_F(HelpMenuTest, WebPagesFollowTheLanguage) {
  struct Case {
    const char* language;
    const char* folder;
  };
  const Case cases[] = {{"simplifiedChineseAction", "/cn/"},
                        {"traditionalChineseAction", "/big5/"},
                        {"englishAction", "/"}};
  for (const Case& c : cases) {
    find<QAction>(c.language)->trigger();
    // A new opener for each language starts with no links, so the counts 1 and 2 hold in every
    // round.
    test::FakeOpener desktop;
    find<QAction>("productsAction")->trigger();
    // Waiting for the first link before asking for the second fixes their order, on which the
    // indexes 0 and 1 below rely.
    QTRY_COMPARE(desktop.links().size(), 1);
    find<QAction>("websiteAction")->trigger();
    QTRY_COMPARE(desktop.links().size(), 2);
    // For "/cn/" the products page is the site followed by "/cn/products.html"; English has no
    // folder of its own and uses "/".
    const QString site = kSite + QLatin1String(c.folder);
    EXPECT_EQ(desktop.links()[0], QUrl(site + QStringLiteral("products.html"))) << c.language;
    EXPECT_EQ(desktop.links()[1], QUrl(site)) << c.language;
  }
}

TEST_F(HelpMenuTest, FeedbackOpensAMailToTheSupportAddress) {
  test::FakeOpener desktop;
  find<QAction>("feedbackAction")->trigger();
  QTRY_COMPARE(desktop.links().size(), 1);
  const QUrl mail = desktop.links().front();
  EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
  EXPECT_EQ(mail.path(), QString::fromUtf8(build::kSupportEmail));
  const QUrlQuery query(mail);
  // The value is compared decoded, because in the link the spaces are written as %20. The version
  // varies by build, so only the beginning is checked.
  EXPECT_TRUE(query.queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded)
                  .startsWith(QStringLiteral("Questions about Quillmere")));
  EXPECT_TRUE(query.hasQueryItem(QStringLiteral("Body")));
}

TEST_F(HelpMenuTest, ARefusedLinkIsReportedAndTheProgramGoesOn) {
  // The opener exits with status 4, the number the message has to name.
  test::FakeOpener desktop(4);
  // The returned text stays empty until the box has been shown and answered, which is what the
  // wait below looks for.
  const auto error = answerBox(QMessageBox::Ok);
  find<QAction>("productsAction")->trigger();
  QTRY_VERIFY(!error->isEmpty());
  EXPECT_EQ(*error, QStringLiteral("The desktop could not open the link (exit status 4).\n") +
                        kSite + QStringLiteral("/products.html"));
  // Each call answers one box, so the second error needs its own.
  const auto mailError = answerBox(QMessageBox::Ok);
  find<QAction>("feedbackAction")->trigger();
  QTRY_VERIFY(!mailError->isEmpty());
  // The message names the address but leaves out the encoded body, which would be long and
  // unreadable.
  EXPECT_TRUE(mailError->contains(QLatin1Char('@'))) << mailError->toStdString();
  EXPECT_FALSE(mailError->contains(QStringLiteral("Body="))) << mailError->toStdString();
  // A refused link still counts as handed over, so both are recorded.
  EXPECT_EQ(desktop.links().size(), 2);
  EXPECT_TRUE(m_window->isVisible());
}

TEST_F(HelpMenuTest, ALinkTheDesktopFailsToOpenIsReportedInOneSentence) {
  // The second argument is what the opener prints before it fails.
  test::FakeOpener desktop(3, "xdg-open: no method available");
  const auto error = answerBox(QMessageBox::Ok);
  find<QAction>("websiteAction")->trigger();
  // Waits up to ten seconds, twice the usual limit of this macro.
  QTRY_VERIFY_WITH_TIMEOUT(!error->isEmpty(), 10000);
  // The opener's own lines are no text for the user.
  EXPECT_FALSE(error->contains(QStringLiteral("no method available"))) << error->toStdString();
  EXPECT_TRUE(error->endsWith(QStringLiteral(".\n") + kSite + QStringLiteral("/")))
      << error->toStdString();
  // Exactly one entry: after the failure the link is not sent a second time.
  EXPECT_EQ(desktop.links(), QList<QUrl>{QUrl(kSite + QStringLiteral("/"))});
}

TEST_F(HelpMenuTest, AboutShowsTheBoxInTheCurrentLanguage) {
  struct Case {
    const char* language;
    const char* ok;
  };
  // The English caption is pinned literally. The null pointer for Chinese means that only the
  // comparison with uiText applies.
  const Case cases[] = {{"englishAction", "O&K"}, {"simplifiedChineseAction", nullptr}};
  for (const Case& c : cases) {
    find<QAction>(c.language)->trigger();
    auto title = std::make_shared<QString>();
    auto ok = std::make_shared<QString>();
    test::whenModalShows<AboutDialog>([title, ok](AboutDialog* box) {
      *title = box->windowTitle();
      // The caption is read before the click, since the click closes the box.
      auto* button = box->findChild<QPushButton*>(QStringLiteral("okButton"));
      *ok = button->text();
      button->click();
    });
    find<QAction>("aboutAction")->trigger();
    // The menu caption carries a mnemonic, "&About", which must not show up in a window title.
    EXPECT_EQ(*title, withoutMnemonic(uiText(Text::AboutCommand)) + QLatin1Char(' ') +
                          uiText(Text::ProductName))
        << c.language;
    EXPECT_EQ(*ok, uiText(Text::OkButton)) << c.language;
    if (c.ok) {
      EXPECT_EQ(*ok, QLatin1String(c.ok));
    }
  }
  EXPECT_FALSE(QApplication::activeModalWidget());
}

}  // namespace
}  // namespace quillmere
