// Colours come from the palette's roles, so a dark theme stays readable.
#include <QApplication>
#include <QPalette>

#include "MainWindowFixture.h"
#include "gui/AboutDialog.h"

namespace quillmere {
namespace {

// Installs a dark palette before the window is built and restores the saved one after the base
// teardown. The palette belongs to the whole application, so one left in place would colour later
// tests. The four colours set differ from one another, so a label drawn in the wrong one of these
// roles shows up.
class ThemeTest : public test::MainWindowTest {
 protected:
  void SetUp() override {
    m_saved = QApplication::palette();
    QPalette dark = m_saved;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::Dark, QColor(0x10, 0x10, 0x10));
    dark.setColor(QPalette::Link, QColor(0x80, 0xb0, 0xff));
    QApplication::setPalette(dark);
    MainWindowTest::SetUp();
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    QApplication::setPalette(m_saved);
  }

  // The colour the label's text is drawn in.
  static QColor textColour(const QLabel* label) {
    // Follows the role the label draws with, so the result is the Link colour only if the label
    // was given that role.
    return label->palette().color(label->foregroundRole());
  }

  QPalette m_saved;
};

TEST_F(ThemeTest, ThePercentageAndTheAboutBoxUseThePalette) {
  const QPalette dark = QApplication::palette();
  const auto* percentage = find<QLabel>("percentageLabel");
  // A style sheet could set another colour without changing the role read below, so that
  // comparison counts only when there is none.
  EXPECT_TRUE(percentage->styleSheet().isEmpty());
  EXPECT_EQ(textColour(percentage), dark.color(QPalette::Link));

  AboutDialog box;
  for (const char* link : {"emailLink", "websiteLink"}) {
    auto* label = box.findChild<QLabel*>(QLatin1String(link));
    ASSERT_NE(label, nullptr) << link;
    EXPECT_EQ(textColour(label), dark.color(QPalette::Link)) << link;
  }
  auto* name = box.findChild<QLabel*>(QStringLiteral("programName"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(textColour(name), dark.color(QPalette::WindowText));
}

}  // namespace
}  // namespace quillmere
