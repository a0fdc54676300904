/*
 * Checks the captions of the main window in its three languages: that they fit their widgets, that
 * the language commands switch them together with the check marks and web addresses, and that the
 * title carries the version. The window has a fixed size, so the user cannot widen it to uncover a
 * cut text. The fixture supplies Window, and widgets are found by object name.
 */
#include "MainWindowFixture.h"

#include <QGroupBox>
#include <QMenuBar>
#include <QToolButton>
#include <QVersionNumber>

namespace quillmere {
namespace {

using CaptionsTest = testing::MainWindowTest;

TEST_F(CaptionsTest, NoCaptionIsCutOffInAnyLanguageAndTheSizeStaysFixed) {
  for (std::uint8_t language : {LanguageEnglish, LanguageChineseSimp, LanguageChineseTrad}) {
    Window->SwitchLanguage(language);
    // Lets waiting layout and resize events run, so that the widths measured below belong to the
    // new captions.
    QApplication::processEvents();
    const std::string tag = "language " + std::to_string(language);
    EXPECT_EQ(Window->minimumSize(), Window->maximumSize()) << tag;
    // Lower bounds only, so the window may be larger where a language needs the room.
    EXPECT_GE(Window->width(), 544) << tag;
    EXPECT_GE(Window->height(), 567) << tag;
    for (QAbstractButton* button : Window->findChildren<QAbstractButton*>()) {
      // isVisibleTo asks whether the button would show if the window did, so the window need not
      // be on screen. Buttons on a tab page that is not in front count as hidden.
      if (!button->isVisibleTo(Window.get()) || button->text().isEmpty()) continue;
      // A browse button is square by design; its "..." must still fit.
      const int needed = qobject_cast<QToolButton*>(button)
                             ? button->fontMetrics().horizontalAdvance(button->text()) + 4
                             : button->sizeHint().width();
      // A tool button needs its text width plus 4 pixels, so a text 10 pixels wide asks for 14;
      // other buttons must reach their full size hint.
      EXPECT_GE(button->width(), needed) << tag << " " << button->objectName().toStdString();
    }
    for (QLabel* label : Window->findChildren<QLabel*>()) {
      if (!label->isVisibleTo(Window.get()) || label->text().isEmpty()) continue;
      EXPECT_GE(label->width(), label->sizeHint().width())
          << tag << " " << label->objectName().toStdString();
    }
    for (QGroupBox* group : Window->findChildren<QGroupBox*>())
      EXPECT_GE(group->width(), group->minimumSizeHint().width())
          << tag << " " << group->objectName().toStdString();
    // The rectangle of a tab takes in the space around its text, so it has to be strictly wider
    // than the text.
    QTabBar* tabs = Find<QTabWidget>("PageControl1")->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
      EXPECT_GT(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
          << tag;
    QMenuBar* menus = Window->menuBar();
    // Qt moves menus that do not fit behind an extension button, so the bar must be at least as
    // wide as its hint.
    EXPECT_GE(menus->width(), menus->sizeHint().width()) << tag;
  }
}

TEST_F(CaptionsTest, LanguageCommandsSwitchCaptionsMarksAndAddresses) {
  const QString site = QStringLiteral("http://") + QStringLiteral(QUILLMERE_WEB_HOST).toLower();
  struct Case {
    const char* action;
    const char* start;
    const char* website;
  };
  const Case cases[] = {
      {"ActLanguage_ChineseSimp", "开始(&S)", "/cn/"},
      {"ActLanguage_ChineseTrad", "開始(&S)", "/big5/"},
      {"ActLanguage_English", "&Start", "/"},
  };
  for (const Case& c : cases) {
    Find<QAction>(c.action)->trigger();
    EXPECT_EQ(Button("btnStart")->text(), QString::fromUtf8(c.start)) << c.action;
    // After each command exactly one of the three actions is checked, so the new mark must also
    // clear the old one. The names are compared as std::string because comparing the pointers
    // would not compare the text.
    for (const char* other :
         {"ActLanguage_English", "ActLanguage_ChineseSimp", "ActLanguage_ChineseTrad"})
      EXPECT_EQ(Find<QAction>(other)->isChecked(), std::string(other) == c.action) << c.action;
    EXPECT_EQ(Window->WebsiteUrl(), site + QLatin1String(c.website)) << c.action;
    // The products page lies below the page of the language: "/cn/" leads to /cn/products.html and
    // "/" to /products.html.
    EXPECT_EQ(Window->ProductsUrl(),
              site + QLatin1String(c.website) + QStringLiteral("products.html"))
        << c.action;
  }
}

TEST_F(CaptionsTest, WindowCaptionCarriesTheProgramVersion) {
  const QVersionNumber version =
      QVersionNumber::fromString(QStringLiteral(QUILLMERE_PROJECT_VERSION));
  // The version text brings its own leading space.
  EXPECT_EQ(Window->windowTitle(), QString::asprintf("Quillmere  v%d.%d%d Build %d",
                                                     version.majorVersion(), version.minorVersion(),
                                                     version.microVersion(), version.segmentAt(3)));
}

}  // namespace
}  // namespace quillmere
