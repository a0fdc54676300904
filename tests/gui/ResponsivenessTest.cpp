#include "MainWindowFixture.h"

#include <QElapsedTimer>
#include <QTimer>

namespace quillmere {
namespace {

using ResponsivenessTest = test::MainWindowTest;

// The page is cleaned beside the window: the window's own timers keep firing
// while one large page is cleaned.
TEST_F(ResponsivenessTest, WindowStaysLiveWhileALargePageIsCleaned) {
  QByteArray page = "<html><body>\r\n";
  const QByteArray block = "<p>text</p><script>var x = 1;</script><!-- note -->\r\n";
  while (page.size() < 48 * 1024 * 1024) page += block;
  page += "</body></html>\r\n";
  const QString big = path(QStringLiteral("big.htm"));
  {
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(page), page.size());
  }
  page.clear();
  m_window->addSourceFiles({big});
  typeDestination(path(QStringLiteral("out")));

  int ticks = 0;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start();
  QElapsedTimer clock;
  clock.start();
  click(button("startButton"));
  // Start hands the page to the run and returns at once.
  const bool returnedDuringRun = m_window->isRunActive();
  waitForRunEnd();
  const qint64 elapsed = clock.elapsed();

  EXPECT_TRUE(m_window->statusText().startsWith(QStringLiteral("Pages: 1 cleaned")));
  // A frozen window would see no tick at all until the run had ended.
  if (elapsed >= 200) {
    EXPECT_TRUE(returnedDuringRun);
    EXPECT_GE(ticks, 5) << "run took " << elapsed << " ms";
  } else {
    GTEST_SKIP() << "the page was cleaned too fast (" << elapsed << " ms) to tell";
  }
}

}  // namespace
}  // namespace quillmere
