/*
 * Checks a line edit that carries a button at its right end, and the widget that puts a label
 * above such a box. Sizes, focus and clicks depend on a real window, so each test starts once the
 * window is exposed, and tests that change a size or spacing let pending events run before they
 * measure. A bare line edit beside them gives the focus somewhere else to be.
 */
#include "gui/widgets/BrowseEdit.h"

#include "gui/widgets/LabeledBrowseEdit.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace quillmere {
namespace {

// A shown window holding one plain and one labelled box.
class BrowseEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(m_window.get());
    m_other = new QLineEdit(m_window.get());
    m_plain = new BrowseEdit(m_window.get());
    m_labeled = new LabeledBrowseEdit(m_window.get());
    m_labeled->label()->setText(QStringLiteral("Source path:"));
    layout->addWidget(m_other);
    layout->addWidget(m_plain);
    layout->addWidget(m_labeled);
    m_window->resize(320, 160);
    m_window->show();
    m_window->activateWindow();
    // A failed assertion here ends SetUp, and GoogleTest then skips the test body, so no test
    // measures a window that never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
  }

  std::unique_ptr<QWidget> m_window;
  // The three boxes are children of m_window, which deletes them; the pointers are valid only as
  // long as it lives.
  QLineEdit* m_other = nullptr;
  BrowseEdit* m_plain = nullptr;
  LabeledBrowseEdit* m_labeled = nullptr;
};

TEST_F(BrowseEditTest, ButtonIsAsWideAsTheBoxIsHighAtItsRightEnd) {
  for (int height : {24, 30, 18}) {
    m_plain->setFixedSize(305, height);
    // Lets the button be laid out for the new size; its geometry could otherwise still be that of
    // the previous height.
    QApplication::processEvents();
    const QRect button = m_plain->button()->geometry();
    EXPECT_EQ(button.width(), height) << height;
    // QRect::right() is the last column inside the rectangle. In a box 305 wide the columns end at
    // 304, so the button may end anywhere from 301 to 304, which leaves up to three pixels for a
    // frame.
    EXPECT_LE(button.right(), m_plain->width() - 1) << height;
    EXPECT_GE(button.right(), m_plain->width() - 4) << height;
    EXPECT_GE(button.top(), 0) << height;
    EXPECT_LE(button.bottom(), height - 1) << height;
  }
}

TEST_F(BrowseEditTest, TypedTextScrollsWithoutRunningUnderTheButton) {
  // Far too narrow for the path typed below, so the text has to scroll.
  m_plain->setFixedSize(160, 24);
  QApplication::processEvents();
  m_plain->setFocus();
  QTest::keyClicks(m_plain, QStringLiteral("/a/rather/long/folder/name/that/does/not/fit/here"));
  // The line edit works out its scrolling when it paints.
  m_plain->repaint();
  EXPECT_EQ(m_plain->text(), QStringLiteral("/a/rather/long/folder/name/that/does/not/fit/here"));
  // The cursor (the middle of its rectangle) sits after the last character,
  // which must end left of the button however much text scrolled away.
  const QRect cursor = m_plain->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_LT(cursor.center().x(), m_plain->button()->geometry().left());
  // Rules out a cursor near the left edge, which would pass the check above without the text
  // having scrolled as it should. At a width of 160 it must be beyond 80.
  EXPECT_GT(cursor.center().x(), m_plain->width() / 2);
}

TEST_F(BrowseEditTest, DisablingTheBoxGreysItsButtonAndLabel) {
  // Only the outer widgets are switched; their button and label have to follow, both when disabled
  // and when enabled again.
  m_plain->setEnabled(false);
  m_labeled->setEnabled(false);
  EXPECT_FALSE(m_plain->button()->isEnabled());
  EXPECT_FALSE(m_labeled->edit()->button()->isEnabled());
  EXPECT_FALSE(m_labeled->label()->isEnabled());
  m_plain->setEnabled(true);
  m_labeled->setEnabled(true);
  EXPECT_TRUE(m_plain->button()->isEnabled());
  EXPECT_TRUE(m_labeled->edit()->button()->isEnabled());
  EXPECT_TRUE(m_labeled->label()->isEnabled());
}

TEST_F(BrowseEditTest, ClickWithoutHandlerOnlyMovesTheFocus) {
  m_plain->setText(QStringLiteral("kept"));
  m_other->setFocus();
  // Makes sure the focus really is elsewhere first, or finding it on the box after the click would
  // prove nothing.
  ASSERT_TRUE(m_other->hasFocus());
  QTest::mouseClick(m_plain->button(), Qt::LeftButton);
  EXPECT_TRUE(m_plain->hasFocus());
  EXPECT_EQ(m_plain->text(), QStringLiteral("kept"));
}

TEST_F(BrowseEditTest, AClickReachesItsHandlerAlsoOnReadOnlyBoxes) {
  // Read-only keeps the user from typing but not the program from setting text, so the handler can
  // still fill the box.
  m_labeled->edit()->setReadOnly(true);
  int clicks = 0;
  QObject::connect(m_labeled->edit(), &BrowseEdit::buttonClicked, m_labeled, [&] {
    ++clicks;
    m_labeled->setText(QStringLiteral("/srv/pages"));
  });
  QTest::mouseClick(m_labeled->edit()->button(), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(m_labeled->text(), QStringLiteral("/srv/pages"));
}

TEST_F(BrowseEditTest, CaptionShowsOnlyWhenAsked) {
  EXPECT_FALSE(m_plain->isButtonCaptionVisible());
  EXPECT_TRUE(m_plain->button()->text().isEmpty());
  m_plain->setButtonCaptionVisible(true);
  EXPECT_EQ(m_plain->button()->text(), QStringLiteral("..."));
  m_plain->setButtonCaptionVisible(false);
  EXPECT_TRUE(m_plain->button()->text().isEmpty());
}

TEST_F(BrowseEditTest, LabelSitsAboveTheBoxAtItsSpacing) {
  m_labeled->setLabelSpacing(3);
  QApplication::processEvents();
  const QRect label = m_labeled->label()->geometry();
  const QRect box = m_labeled->edit()->geometry();
  // QRect::bottom() is the last row inside the label, hence the extra 1. A label ending at row 14
  // and a box starting at row 18 leave rows 15 to 17 free, and 18 - 14 - 1 = 3.
  EXPECT_EQ(box.top() - label.bottom() - 1, 3);
  EXPECT_EQ(label.left(), box.left());
}

TEST_F(BrowseEditTest, GlyphIsCopiedAndAnUnusableOneIgnored) {
  QPixmap glyph(16, 16);
  glyph.fill(Qt::red);
  m_plain->setButtonGlyph(glyph);
  const QImage shown = m_plain->buttonGlyph().toImage();
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::red));
  // A null pixmap must leave the red glyph in place; had it been taken, the image would be null
  // and the pixel no longer red.
  m_plain->setButtonGlyph(QPixmap());
  EXPECT_EQ(m_plain->buttonGlyph().toImage().pixelColor(8, 8), QColor(Qt::red));
}

}  // namespace
}  // namespace quillmere
