/*
 * Drives a shown main window through runs that are cut short by the stop button, the Escape key or
 * closing the window, and checks which pages were reported and written and what the status text
 * says. The fixture stores each progress report and passes it to a replaceable handler, through
 * which the tests act at a known point of the run. Holds on the run controller keep the run from
 * getting ahead of the test. The answer to the question box is arranged before the action that
 * raises it, and the callback handed over with it releases the hold so that the run can end.
 */
#include "MainWindowFixture.h"

#include <QTimer>

namespace quillmere {
namespace {

// Five pages. The test holds the run before its second page (as a slow second
// page would keep it busy) and presses Stop or closes the window once the
// window has shown the first page's report.
class StopAndCloseTest : public test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    for (int i = 1; i <= 5; ++i) m_pages << writePage(QStringLiteral("src/p%1.htm").arg(i));
    m_window->addSourceFiles(m_pages);
    m_out = path(QStringLiteral("out"));
    typeDestination(m_out);
    QObject::connect(m_window.get(), &MainWindow::progressShown, m_window.get(),
                     [this](qint64 current, qint64) {
                       // Stored before the handler is called, so a handler that reads m_reported
                       // already finds the current report in it.
                       m_reported.push_back(current);
                       if (m_onReport) m_onReport(current);
                     });
  }

  void TearDown() override {
    // Releasing comes first: a run that is still held would not reach its end, and the wait below
    // would not be met. The base teardown follows only after that wait.
    release();
    waitForRunEnd();
    MainWindowTest::TearDown();
  }

  // The test's own hold on the run, released at the latest in TearDown.
  void hold() {
    if (m_holding) return;
    m_holding = true;
    m_window->runController()->pause();
  }
  void release() {
    // Comes before the early return because the holds set by page or search entry do not touch
    // m_holding. Only the pause from hold() needs a matching resume, and clearing the flag keeps a
    // second call from resuming twice.
    m_window->runController()->releaseHold();
    if (!m_holding) return;
    m_holding = false;
    m_window->runController()->resume();
  }

  // Holds the run before its second page; after report 1 does `act`.
  void afterFirstReport(std::function<void()> act) {
    // Placed before the caller clicks Start, so page 2 cannot begin until something calls
    // release().
    m_window->runController()->holdBeforeStartingPage(2);
    m_onReport = [act](qint64 current) {
      // The zero timer runs the action from the event loop after the progress signal has returned,
      // so the question box is not opened from inside the report.
      if (current == 1) QTimer::singleShot(0, act);
    };
  }

  // A page counts as cleaned when its output file exists. The source folder's name is kept below
  // the destination, so page 3 is looked for at out/src/p3.htm.
  bool cleaned(int page) const {
    return QFileInfo::exists(m_out + QStringLiteral("/src/p%1.htm").arg(page));
  }

  QStringList m_pages;
  QString m_out;
  std::vector<qint64> m_reported;
  std::function<void(qint64)> m_onReport;
  bool m_holding = false;
};

TEST_F(StopAndCloseTest, StopAnsweredYesEndsTheRunAfterThePageInProgress) {
  std::shared_ptr<QString> question;
  afterFirstReport([&] {
    question = answerBox(QMessageBox::Yes, [this] { release(); });
    click(button("stopButton"));
  });
  // The flags start at the opposite of what is expected, so a handler that never ran cannot pass.
  // The two counts would agree at 0, which is why seen is asserted before them.
  struct Winding {
    bool seen = false, startShown = false, startEnabled = true, stopShown = true;
    QString status;
    qint64 reportsBeforeNestedStart = 0;
    qint64 reportsAfterNestedStart = 0;
  } winding;
  // Keeps the handler from afterFirstReport, which the next assignment replaces. Without the call
  // to it, report 1 would no longer lead to the click on Stop.
  auto first = m_onReport;
  m_onReport = [&, first](qint64 current) {
    first(current);
    // Report 2 comes after the answer Yes, when the page in progress is done but the run has not
    // yet ended.
    if (current != 2) return;
    winding.seen = true;
    winding.startShown = button("startButton")->isVisible();
    winding.startEnabled = button("startButton")->isEnabled();
    winding.stopShown = button("stopButton")->isVisible();
    winding.status = m_window->statusText();
    // A second run may not begin while this one winds down.
    winding.reportsBeforeNestedStart = static_cast<qint64>(m_reported.size());
    // Called directly because Start is expected to be disabled here, and a click on a disabled
    // button would start nothing.
    m_window->startRun();
    winding.reportsAfterNestedStart = static_cast<qint64>(m_reported.size());
  };
  click(button("startButton"));
  waitForRunEnd();

  // Still null if the action never ran; the assertion ends the test before the pointer is read.
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(*question, QStringLiteral("Stop now?"));
  // The run was held at the start of page 2, so that is the page in progress when Stop is
  // answered. It is finished and reported, while pages 3 to 5 are not begun.
  EXPECT_EQ(m_reported, (std::vector<qint64>{1, 2}));
  EXPECT_TRUE(cleaned(1));
  EXPECT_TRUE(cleaned(2));
  for (int page = 3; page <= 5; ++page) EXPECT_FALSE(cleaned(page)) << page;
  ASSERT_TRUE(winding.seen);
  EXPECT_TRUE(winding.startShown);
  EXPECT_FALSE(winding.startEnabled);
  EXPECT_FALSE(winding.stopShown);
  // Read inside report 2, the status still counts page 1 alone; the status after the end, checked
  // below, counts both pages.
  EXPECT_EQ(winding.status,
            QStringLiteral("Stopped: 1 cleaned, 0 unchanged, 0 failed; Script removed: 1"));
  EXPECT_EQ(winding.reportsAfterNestedStart, winding.reportsBeforeNestedStart);
  EXPECT_EQ(m_window->statusText(),
            QStringLiteral("Stopped: 2 cleaned, 0 unchanged, 0 failed; Script removed: 2"));
  EXPECT_TRUE(button("startButton")->isEnabled());
}

TEST_F(StopAndCloseTest, EscapeAsksToStopAsTheStopButtonDoes) {
  std::shared_ptr<QString> question;
  afterFirstReport([&] {
    question = answerBox(QMessageBox::Yes, [this] { release(); });
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
  });
  click(button("startButton"));
  waitForRunEnd();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(*question, QStringLiteral("Stop now?"));
  EXPECT_EQ(m_reported, (std::vector<qint64>{1, 2}));
  EXPECT_FALSE(cleaned(3));
}

TEST_F(StopAndCloseTest, StopAnsweredNoLetsTheRunComplete) {
  std::shared_ptr<QString> question;
  afterFirstReport([&] {
    question = answerBox(QMessageBox::No, [this] { release(); });
    click(button("stopButton"));
  });
  click(button("startButton"));
  waitForRunEnd();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(m_reported.size(), 5u);
  for (int page = 1; page <= 5; ++page) EXPECT_TRUE(cleaned(page)) << page;
  // A run that completes has a summary starting with "Pages:", where a stopped one has "Stopped:".
  EXPECT_EQ(m_window->statusText(),
            QStringLiteral("Pages: 5 cleaned, 0 unchanged, 0 failed; Script removed: 5"));
}

TEST_F(StopAndCloseTest, ClosingAnsweredNoKeepsTheWindowAndTheRun) {
  std::shared_ptr<QString> question;
  afterFirstReport([&] {
    question = answerBox(QMessageBox::No, [this] { release(); });
    m_window->close();
  });
  click(button("startButton"));
  waitForRunEnd();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(*question, QStringLiteral("The program is working, exit now?"));
  // Checked after the run has ended: the refused close must neither hide the window at once nor
  // take effect later.
  EXPECT_TRUE(m_window->isVisible());
  EXPECT_EQ(m_reported.size(), 5u);
  EXPECT_EQ(m_window->statusText(),
            QStringLiteral("Pages: 5 cleaned, 0 unchanged, 0 failed; Script removed: 5"));
}

TEST_F(StopAndCloseTest, ClosingAnsweredYesEndsOnceThePageInProgressIsWritten) {
  afterFirstReport([&] {
    answerBox(QMessageBox::Yes, [this] { release(); });
    m_window->close();
  });
  click(button("startButton"));
  waitForRunEnd();
  EXPECT_FALSE(m_window->isVisible());
  EXPECT_EQ(m_reported, (std::vector<qint64>{1, 2}));
  EXPECT_TRUE(cleaned(2));
  EXPECT_FALSE(cleaned(3));
  // The closed window still exists as an object, so its state can be asked for after it has left
  // the screen.
  EXPECT_FALSE(m_window->isRunActive());
}

// Stop, or closing the window, while the folder is searched ends the search
// there: no page is cleaned, also none of those it has found by then.
TEST_F(StopAndCloseTest, StoppingWhileSearchingEndsTheSearchAndCleansNothing) {
  const struct {
    const char* name;
    bool close;
    std::size_t heldAtEntry;  // 0: held from the start, before any entry
  } cases[] = {
      {"Stop answered Yes", false, 0},
      // Asked once src is read, then before p1, p2, p3: two pages are found.
      {"Stop answered Yes once pages were found", false, 4},
      {"closing answered Yes", true, 0},  // last: the window is gone then
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one window and one list, so each starts with an empty list.
    m_reported.clear();
    sourceFolder()->setText(path(QStringLiteral("src")));
    clickTab(1);
    ASSERT_TRUE(button("startButton")->isEnabled());
    QString status;
    auto stop = [&] {
      // Read before the question is raised, so it is the text shown while the search is still
      // held.
      status = m_window->statusText();
      answerBox(QMessageBox::Yes, [this] { release(); });
      if (c.close) {
        m_window->close();
      } else {
        click(button("stopButton"));
      }
    };
    if (c.heldAtEntry == 0) {
      // The search waits at its first entry.
      hold();
      // Queued before the click, so that it fires from the event loop while the paused search is
      // waiting.
      QTimer::singleShot(0, stop);
      click(button("startButton"));
    } else {
      m_window->runController()->holdBeforeSearchEntry(c.heldAtEntry);
      click(button("startButton"));
      // Handles events until the search has reached its hold. Stopping earlier could come before
      // the two pages are found, and the case would no longer differ from the first.
      QTRY_VERIFY(m_window->runController()->isWaitingAtHold());
      stop();
    }
    waitForRunEnd();
    EXPECT_EQ(status, QStringLiteral("Searching files..."));
    EXPECT_EQ(m_window->isVisible(), !c.close);
    EXPECT_EQ(m_reported, std::vector<qint64>{});
    for (int page = 1; page <= 5; ++page) EXPECT_FALSE(cleaned(page)) << page;
    // Looks at the destination folder itself, so even an empty one left behind would fail.
    EXPECT_FALSE(QFileInfo::exists(m_out)) << "nothing is written";
  }
}

}  // namespace
}  // namespace quillmere
