// The window by keyboard: the source folder typed, the quit shortcut.
#include "MainWindowFixture.h"

namespace quillmere {
namespace {

class KeyboardTest : public test::MainWindowTest {};

TEST_F(KeyboardTest, TheSourceFolderCanBeTypedAndDecidesStart) {
  writePage(QStringLiteral("site/a.htm"));
  // With the destination filled in first, the empty source folder is all that keeps Start
  // disabled.
  typeDestination(path(QStringLiteral("out")));
  clickTab(1);
  EXPECT_FALSE(button("startButton")->isEnabled());
  QLineEdit* edit = sourceFolder()->edit();
  edit->setFocus();
  QTest::keyClicks(edit, path(QStringLiteral("site")));
  EXPECT_EQ(sourceFolder()->text(), path(QStringLiteral("site")));
  EXPECT_TRUE(button("startButton")->isEnabled());
  runToEnd();
  // The source folder's own name is kept below the destination, hence "out/site".
  EXPECT_FALSE(read(path(QStringLiteral("out/site/a.htm"))).isEmpty());
}

TEST_F(KeyboardTest, CtrlQQuits) {
  // Qt matches shortcuts only in the active window, so a key sent earlier would be lost.
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
  QTest::keyClick(m_window.get(), Qt::Key_Q, Qt::ControlModifier);
  QTRY_VERIFY(!m_window->isVisible());
}

}  // namespace
}  // namespace quillmere
