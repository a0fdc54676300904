// The main window on screens of any size: it fits, can be resized and
// remembers its size.
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "MainWindowFixture.h"

namespace quillmere {
namespace {

using WindowSizeTest = test::MainWindowTest;

TEST_F(WindowSizeTest, TheWindowFitsTheScreenAndStartsAtItsDesignSizeWhereThereIsRoom) {
  const QRect room = m_window->screen()->availableGeometry();
  // The screen's available area leaves out panels, so being inside it is stricter than being on
  // the screen.
  EXPECT_TRUE(room.contains(m_window->geometry())) << "the title, menus and Start are on screen";
  EXPECT_LE(m_window->minimumSizeHint().height(), 500 - 32)
      << "fits a 1600x1000 screen at a scale factor of 2";
  const QSize design(544, 567);
  // The smaller value wins: with room 1000 wide the window gets 544, with room 500 wide it gets
  // 500 - 16 = 484.
  EXPECT_EQ(m_window->width(), std::min(design.width(), room.width() - 16));
  EXPECT_EQ(m_window->height(), std::min(design.height(), room.height() - 32));
}

TEST_F(WindowSizeTest, ASizeChosenByTheUserIsThereAgainNextTime) {
  // Larger than the minimum in both directions, so the resize is not raised to the minimum and the
  // size is the user's own.
  const QSize chosen = m_window->minimumSize() + QSize(40, 20);
  m_window->resize(chosen);
  QTRY_COMPARE(m_window->size(), chosen);
  m_window->close();
  // Read after the close, by which time the size must be in the file.
  const std::string stored = test::readFile(settingsFile());
  EXPECT_NE(stored.find("WindowWidth=" + std::to_string(chosen.width())), std::string::npos)
      << stored;
  open();
  EXPECT_EQ(m_window->size(), chosen);
}

TEST_F(WindowSizeTest, AStoredSizeLargerThanTheScreenIsCutToIt) {
  // Written before open(), since the window has to find the stored size when it is built.
  writeSettings("LanguageID=1\r\nWindowWidth=5000\r\nWindowHeight=4000\r\n");
  open();
  EXPECT_TRUE(m_window->screen()->availableGeometry().contains(m_window->geometry()));
}

TEST_F(WindowSizeTest, AtItsSmallestTheControlsScrollAndStartStaysInSight) {
  // Switched before the minimum size is read, as longer or taller texts could change it.
  m_window->switchLanguage(Language::TraditionalChinese);
  m_window->resize(m_window->minimumSize());
  QTRY_COMPARE(m_window->size(), m_window->minimumSize());
  auto* area = find<QScrollArea>("controlsArea");
  QTRY_VERIFY(area->verticalScrollBar()->isVisible());
  // Start's position is mapped into window coordinates for the check, because its own geometry is
  // relative to its parent.
  QWidget* start = button("startButton");
  EXPECT_TRUE(
      m_window->rect().contains(QRect(start->mapTo(m_window.get(), QPoint()), start->size())));
  // The last control is reached by scrolling, as the keyboard's focus does.
  QWidget* last = find<QWidget>("sealingChoice");
  area->ensureWidgetVisible(last);
  // Mapped after the scrolling, so the rectangle tells where the control now lies in the visible
  // part; it must be there in full.
  const QRect shown(last->mapTo(area->viewport(), QPoint()), last->size());
  EXPECT_TRUE(area->viewport()->rect().contains(shown));
}

}  // namespace
}  // namespace quillmere
