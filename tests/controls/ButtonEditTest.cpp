/*
 * Exercises two edit boxes with a built-in button, one plain and one with a label, through real
 * geometry, focus and mouse events. The fixture builds a fresh window for each test, adds a plain
 * QLineEdit as a second place for the focus, and goes on only once the window is exposed. Tests
 * that change a size or spacing call processEvents before they read geometry, because layout
 * changes arrive as posted events.
 */
#include "controls/ButtonEdit.h"
#include "controls/LabeledButtonEdit.h"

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
class ButtonEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(Window.get());
    Other = new QLineEdit(Window.get());
    Plain = new TlmButtonEdit(Window.get());
    Labeled = new TlmLabeledButtonEdit(Window.get());
    Labeled->EditLabel()->setText(QStringLiteral("Source path:"));
    layout->addWidget(Other);
    layout->addWidget(Plain);
    layout->addWidget(Labeled);
    Window->resize(320, 160);
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  }

  // Parent of the three widgets below, so destroying it deletes them; the raw pointers must not be
  // deleted separately.
  std::unique_ptr<QWidget> Window;
  QLineEdit* Other = nullptr;
  TlmButtonEdit* Plain = nullptr;
  TlmLabeledButtonEdit* Labeled = nullptr;
};

TEST_F(ButtonEditTest, ButtonIsAsWideAsTheBoxIsHighAtItsRightEnd) {
  // Going from 30 down to 18 shows that the button shrinks with the box as well as grows.
  for (int height : {24, 30, 18}) {
    Plain->setFixedSize(305, height);
    QApplication::processEvents();
    const QRect button = Plain->Button()->geometry();
    EXPECT_EQ(button.width(), height) << height;
    EXPECT_LE(button.right(), Plain->width() - 1) << height;
    // QRect::right() is the last column inside the rectangle, so at width 305 the button may end
    // at columns 301 to 304, which leaves up to three pixels for a frame.
    EXPECT_GE(button.right(), Plain->width() - 4) << height;
    EXPECT_GE(button.top(), 0) << height;
    EXPECT_LE(button.bottom(), height - 1) << height;
  }
}

TEST_F(ButtonEditTest, TypedTextScrollsWithoutRunningUnderTheButton) {
  Plain->setFixedSize(160, 24);
  QApplication::processEvents();
  Plain->setFocus();
  QTest::keyClicks(Plain, QStringLiteral("/a/rather/long/folder/name/that/does/not/fit/here"));
  // The line edit works out its scrolling when it paints.
  Plain->repaint();
  EXPECT_EQ(Plain->text(), QStringLiteral("/a/rather/long/folder/name/that/does/not/fit/here"));
  // The cursor (the middle of its rectangle) sits after the last character,
  // which must end left of the button however much text scrolled away.
  const QRect cursor = Plain->inputMethodQuery(Qt::ImCursorRectangle).toRect();
  EXPECT_LT(cursor.center().x(), Plain->Button()->geometry().left());
  // Without this lower bound the check above would also pass for a cursor stuck near the left
  // edge; at width 160 the middle of the cursor must lie beyond 80.
  EXPECT_GT(cursor.center().x(), Plain->width() / 2);
}

TEST_F(ButtonEditTest, DisablingTheBoxGreysItsButtonAndLabel) {
  Plain->setEnabled(false);
  Labeled->setEnabled(false);
  EXPECT_FALSE(Plain->Button()->isEnabled());
  EXPECT_FALSE(Labeled->Edit()->Button()->isEnabled());
  EXPECT_FALSE(Labeled->EditLabel()->isEnabled());
  // Qt keeps a child disabled when it was disabled on its own, so enabling the boxes again shows
  // that button and label merely follow their parent.
  Plain->setEnabled(true);
  Labeled->setEnabled(true);
  EXPECT_TRUE(Plain->Button()->isEnabled());
  EXPECT_TRUE(Labeled->Edit()->Button()->isEnabled());
  EXPECT_TRUE(Labeled->EditLabel()->isEnabled());
}

TEST_F(ButtonEditTest, ClickWithoutHandlerOnlyMovesTheFocus) {
  Plain->setText(QStringLiteral("kept"));
  // The focus must start elsewhere, or finding it on the box after the click would prove nothing.
  Other->setFocus();
  ASSERT_TRUE(Other->hasFocus());
  QTest::mouseClick(Plain->Button(), Qt::LeftButton);
  EXPECT_TRUE(Plain->hasFocus());
  EXPECT_EQ(Plain->text(), QStringLiteral("kept"));
}

TEST_F(ButtonEditTest, HandlerGetsTheButtonAsSenderAndReachesReadOnlyBoxes) {
  // Read-only stops typing but not setText from code, so the handler can still fill the box.
  Labeled->Edit()->setReadOnly(true);
  QObject* sender = nullptr;
  Labeled->SetOnButtonClick([&](QObject* from) {
    sender = from;
    Labeled->setText(QStringLiteral("/srv/pages"));
  });
  QTest::mouseClick(Labeled->Edit()->Button(), Qt::LeftButton);
  EXPECT_EQ(sender, Labeled->Edit()->Button());
  EXPECT_EQ(Labeled->text(), QStringLiteral("/srv/pages"));
}

TEST_F(ButtonEditTest, CaptionShowsOnlyWhenAsked) {
  EXPECT_FALSE(Plain->ButtonCaptionVisible());
  EXPECT_TRUE(Plain->Button()->text().isEmpty());
  Plain->SetButtonCaptionVisible(true);
  EXPECT_EQ(Plain->Button()->text(), QStringLiteral("..."));
  Plain->SetButtonCaptionVisible(false);
  EXPECT_TRUE(Plain->Button()->text().isEmpty());
}

TEST_F(ButtonEditTest, LabelSitsAboveTheBoxAtItsSpacing) {
  Labeled->SetLabelSpacing(3);
  QApplication::processEvents();
  const QRect label = Labeled->EditLabel()->geometry();
  const QRect box = Labeled->Edit()->geometry();
  // QRect::bottom() is the last row inside the label, hence the extra 1: a label ending at row 20
  // and a box starting at row 24 have 3 free rows between them.
  EXPECT_EQ(box.top() - label.bottom() - 1, 3);
  EXPECT_EQ(label.left(), box.left());
}

TEST_F(ButtonEditTest, GlyphIsCopiedAndAnUnusableOneIgnored) {
  QPixmap glyph(16, 16);
  glyph.fill(Qt::red);
  Plain->SetButtonGlyph(glyph);
  const QImage shown = Plain->ButtonGlyph().toImage();
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::red));
  // A null pixmap must leave the red glyph in place rather than clear it.
  Plain->SetButtonGlyph(QPixmap());
  EXPECT_EQ(Plain->ButtonGlyph().toImage().pixelColor(8, 8), QColor(Qt::red));
}

}  // namespace
}  // namespace quillmere
