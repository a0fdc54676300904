/*
 * Drives the main window through its languages and checks what the user then reads: captions,
 * check marks, web addresses, hints, fonts and the title. The central check walks the live widgets
 * of the window and collects those narrower or lower than their text needs, so a failure names the
 * widgets at fault. The tests switch language through the window or its menu actions and read the
 * results afterwards, since layout and fonts may settle only once pending events have run.
 */
#include "MainWindowFixture.h"

#include "gui/BuildConfig.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QGroupBox>
#include <QMenuBar>
#include <QRawFont>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>
#include <QToolButton>
#include <QVersionNumber>

#include <string>
#include <vector>

namespace quillmere {
namespace {

// Adds the search for cut captions to the window fixture. An empty result means that all the
// checked captions fit; otherwise each entry holds the widget's object name and what is wrong,
// such as "startButton too narrow".
class CaptionsTest : public test::MainWindowTest {
 protected:
  // The captions of the window that do not fit their widgets, by widget.
  std::vector<std::string> cutCaptions() const {
    std::vector<std::string> cut;
    auto check = [&cut](bool fits, const QWidget* widget, const char* what) {
      if (!fits) cut.push_back(widget->objectName().toStdString() + " " + what);
    };
    // Visibility is asked relative to the window, so widgets on a hidden tab page or hidden by the
    // current state are passed over: they may never have been laid out, and their sizes would mean
    // nothing.
    for (QAbstractButton* button : m_window->findChildren<QAbstractButton*>()) {
      if (!button->isVisibleTo(m_window.get()) || button->text().isEmpty()) continue;
      // A picture button's text only gives it its key.
      if (auto* tool = qobject_cast<QToolButton*>(button);
          tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        continue;
      // A browse button is square by design; its "..." must still fit.
      const bool browse = qobject_cast<QToolButton*>(button) != nullptr;
      // A tool button is measured by its text plus 4 pixels instead of its size hint, which would
      // include the style's margins. If "..." is 12 pixels wide, 16 are enough.
      const int needed = browse ? button->fontMetrics().horizontalAdvance(button->text()) + 4
                                : button->sizeHint().width();
      check(button->width() >= needed, button, "too narrow");
      // Taller captions must not be cut at the bottom either.
      if (!browse) check(button->height() >= button->minimumSizeHint().height(), button, "too low");
    }
    for (QLabel* label : m_window->findChildren<QLabel*>()) {
      if (!label->isVisibleTo(m_window.get()) || label->text().isEmpty()) continue;
      check(label->width() >= label->sizeHint().width(), label, "too narrow");
    }
    // Group boxes are not filtered by visibility, unlike the buttons and labels above. The minimum
    // size hint is used because a group may well be narrower than its preferred width without its
    // title being cut.
    for (QGroupBox* group : m_window->findChildren<QGroupBox*>())
      check(group->width() >= group->minimumSizeHint().width(), group, "too narrow");
    QTabBar* tabs = find<QTabWidget>("sourceTabs")->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
      // The comparison is strict: a tab exactly as wide as its text counts as cut, since nothing
      // would be left for the edges.
      check(tabs->tabRect(i).width() > tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)),
            tabs, "tab too narrow");
    }
    QMenuBar* menus = m_window->menuBar();
    check(menus->width() >= menus->sizeHint().width(), menus, "too narrow");
    return cut;
  }
};

TEST_F(CaptionsTest, NoCaptionIsCutOffInAnyLanguage) {
  for (Language language :
       {Language::English, Language::SimplifiedChinese, Language::TraditionalChinese}) {
    // All languages run in one window, so each switch starts from the layout that the language
    // before left behind. That also covers going from wide captions to narrow ones and back.
    m_window->switchLanguage(language);
    // A new font lays the window out again once its events are through;
    // what does not fit by then stays cut, and fails below.
    (void)QTest::qWaitFor([this] { return cutCaptions().empty(); });
    // The wait's result is dropped on purpose: on a timeout the test goes on, and the last
    // expectation of the loop lists the captions that are still cut.
    const std::string tag = "language " + std::to_string(static_cast<int>(language));
    // Resizable, never below what the captions need, centred where the window
    // opened.
    EXPECT_NE(m_window->minimumSize(), m_window->maximumSize()) << tag;
    // The minimum size hint follows the captions, so a window that kept its size from a language
    // with shorter texts would fall below it here.
    EXPECT_GE(m_window->height(), m_window->minimumSizeHint().height()) << tag;
    EXPECT_GE(m_window->width(), m_window->minimumSizeHint().width()) << tag;
    const QPoint offset =
        m_window->geometry().center() - m_window->screen()->availableGeometry().center();
    // Three pixels in total are allowed for rounding when odd and even sizes are halved. An offset
    // of (1, -2) adds up to 3 and passes; (2, 2) adds up to 4 and fails.
    EXPECT_LE(offset.manhattanLength(), 3) << tag << " " << offset.x() << "," << offset.y();
    EXPECT_EQ(cutCaptions(), std::vector<std::string>{}) << tag;
  }
}

TEST_F(CaptionsTest, LanguageCommandsSwitchCaptionsMarksAndAddresses) {
  // The host comes from the build configuration and is put in lower case, as the window's
  // addresses are expected to show it.
  const QString site = QStringLiteral("http://") + QString::fromUtf8(build::kWebHost).toLower();
  struct Case {
    const char* action;
    const char* start;
    const char* website;
  };
  // The website column is the path after the host, with a slash at both ends, so the products page
  // can be appended directly: "/cn/" gives "/cn/products.html" and "/" gives "/products.html".
  // English comes last, so it is reached by switching back from Chinese.
  const Case cases[] = {
      {"simplifiedChineseAction", "开始(&S)", "/cn/"},
      {"traditionalChineseAction", "開始(&S)", "/big5/"},
      {"englishAction", "&Start", "/"},
  };
  for (const Case& c : cases) {
    find<QAction>(c.action)->trigger();
    EXPECT_EQ(button("startButton")->text(), QString::fromUtf8(c.start)) << c.action;
    // The three marks must exclude each other: after each trigger the action just used is checked
    // and the other two are not.
    for (const char* other :
         {"englishAction", "simplifiedChineseAction", "traditionalChineseAction"})
      EXPECT_EQ(find<QAction>(other)->isChecked(), std::string(other) == c.action) << c.action;
    EXPECT_EQ(m_window->websiteAddress(), site + QLatin1String(c.website)) << c.action;
    EXPECT_EQ(m_window->productsAddress(),
              site + QLatin1String(c.website) + QStringLiteral("products.html"))
        << c.action;
  }
}

TEST_F(CaptionsTest, EveryHintIsInTheInterfaceLanguage) {
  struct Case {
    Language language;
    const char* subfolders;
  };
  const Case cases[] = {
      {Language::English,
       "When checked, the files of the folder and of all its subfolders are processed"},
      {Language::SimplifiedChinese, "选中则程序同时处理当前目录及其所有子目录的文件"},
      {Language::TraditionalChinese, "選中則程序同時處理當前目錄及其所有子目錄的文件"},
  };
  for (const Case& c : cases) {
    m_window->switchLanguage(c.language);
    EXPECT_EQ(button("includeSubfoldersBox")->toolTip(), QString::fromUtf8(c.subfolders))
        << static_cast<int>(c.language);
    // The Chinese windows are left out of the search below, as their hints hold non-ASCII
    // characters by nature.
    if (c.language != Language::English) continue;
    // No hint of the English window is in another script.
    for (QWidget* widget : m_window->findChildren<QWidget*>()) {
      // One character outside ASCII is enough to fail, be it a leftover Chinese hint or a
      // typographic quote. A widget without a hint has an empty text and passes.
      EXPECT_FALSE(widget->toolTip().contains(QRegularExpression(QStringLiteral("[^\\x00-\\x7F]"))))
          << widget->objectName().toStdString() << ": " << widget->toolTip().toStdString();
    }
  }
}

// The family that draws a text in a widget's font, glyph by glyph.
QStringList familiesDrawing(const QString& text, const QFont& font) {
  // The text must be laid out before glyph runs exist, and a line may only be created between
  // beginLayout and endLayout. One line is enough, as no width is set that would break the text.
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QStringList families;
  // The raw font is the one that really draws the glyphs, after any fallback, while QFont::family
  // would only repeat the name asked for.
  for (const QGlyphRun& run : layout.glyphRuns()) families << run.rawFont().familyName();
  return families;
}

TEST_F(CaptionsTest, HanTextIsDrawnInTheFormsOfTheInterfaceLanguage) {
  if (!QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK TC")))
    GTEST_SKIP() << "fonts-noto-cjk is not installed";
  // The system language (LANG=C here) would have fontconfig pick Japanese forms.
  struct Case {
    Language language;
    const char* family;
  };
  const Case cases[] = {
      {Language::TraditionalChinese, "Noto Sans CJK TC"},
      {Language::SimplifiedChinese, "Noto Sans CJK SC"},
  };
  for (const Case& c : cases) {
    m_window->switchLanguage(c.language);
    // The switch may leave font changes in the event queue; they are let through before the
    // buttons' fonts are read.
    QApplication::processEvents();
    // Both languages draw the same characters, so a different family can only come from the font
    // that the window set for the language.
    for (const char* name : {"startButton", "sameFolderChoice"}) {
      const QStringList families =
          familiesDrawing(QString::fromUtf8("開始、"), button(name)->font());
      // Comparing with a list of one family also catches mixed drawing: if the comma came from
      // another font than the characters, the list would hold a second entry.
      EXPECT_EQ(families, QStringList{QLatin1String(c.family)})
          << static_cast<int>(c.language) << " " << name;
    }
  }
}

TEST_F(CaptionsTest, WindowCaptionCarriesTheProgramVersion) {
  const QVersionNumber version =
      QVersionNumber::fromString(QStringLiteral(QUILLMERE_PROJECT_VERSION));
  // The version text brings its own leading space.
  EXPECT_EQ(
      m_window->windowTitle(),
      QString::asprintf("Quillmere v%d.%d%d Build %d", version.majorVersion(),
                        version.minorVersion(), version.microVersion(), version.segmentAt(3)));
}

}  // namespace
}  // namespace quillmere
