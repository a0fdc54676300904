#include "MainWindowFixture.h"

#include <QTimer>

namespace quillmere {
namespace {

using ResponsivenessTest = test::MainWindowTest;

// The pages are cleaned beside the window: Start returns at once, and while
// the run is held after its first page the window shows that page's report
// and its own timers fire. A run on the window's thread would hold the
// window there too, and this test would never end.
TEST_F(ResponsivenessTest, WindowStaysLiveWhileTheRunWorks) {
  m_window->addSourceFiles(
      {writePage(QStringLiteral("src/a.htm")), writePage(QStringLiteral("src/b.htm"))});
  typeDestination(path(QStringLiteral("out")));
  std::vector<qint64> shown;
  QObject::connect(m_window.get(), &MainWindow::progressShown, m_window.get(),
                   [&shown](qint64 current, qint64) { shown.push_back(current); });
  m_window->runController()->holdBeforeStartingPage(2);

  click(button("startButton"));
  EXPECT_TRUE(m_window->isRunActive()) << "Start waited for the run";
  bool ticked = false;
  QTimer::singleShot(0, m_window.get(), [&ticked] { ticked = true; });
  QTRY_VERIFY(ticked);
  QTRY_COMPARE(shown, std::vector<qint64>{1});
  EXPECT_TRUE(m_window->runController()->isWaitingAtHold());
  EXPECT_TRUE(m_window->isRunActive());

  m_window->runController()->releaseHold();
  waitForRunEnd();
  EXPECT_EQ(shown, (std::vector<qint64>{1, 2}));
  EXPECT_TRUE(m_window->statusText().startsWith(QStringLiteral("Pages: 2 cleaned")));
}

}  // namespace
}  // namespace quillmere
