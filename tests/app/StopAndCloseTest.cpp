/*
 * Drives a run of five pages and interrupts it from inside, by Stop or by closing the window. The
 * click on Start returns only when the run is over, so whatever happens in between is set up
 * beforehand as a callback on the progress signal. That callback takes a hold on the run and
 * queues the action on the event loop; answering the message box releases the hold and lets the
 * run go on. Afterwards the tests compare the recorded reports, the files written and the status
 * text.
 */
#include "MainWindowFixture.h"
#include "app/RunGate.h"

#include <QTimer>

namespace quillmere {
namespace {

// Five pages; the run is held right after the first report (as a slow second
// page would keep it busy) while the test presses Stop or closes the window.
class StopAndCloseTest : public testing::MainWindowTest {
 protected:
  // The base class comes first because the window and the paths used here come from it.
  void SetUp() override {
    MainWindowTest::SetUp();
    for (int i = 1; i <= 5; ++i) Pages << WritePage(QStringLiteral("src/p%1.htm").arg(i));
    Window->AddSourceFiles(Pages);
    Out = Path(QStringLiteral("out"));
    TypeDestination(Out);
    QObject::connect(Window.get(), &TForm1::ProgressShown, Window.get(),
                     [this](qint64 current, qint64) {
                       // Recorded before the callback runs, so a callback that reads Reported
                       // already finds the current report in it.
                       Reported.push_back(current);
                       // Calling an empty std::function throws, and a test may leave it unset, as
                       // the search test does.
                       if (OnReport) OnReport(current);
                     });
  }

  // Releases before the base class cleans up, so a test that ended early, or whose box never came,
  // leaves no hold behind.
  void TearDown() override {
    Release();
    MainWindowTest::TearDown();
  }

  // The test's own hold on the run, released at the latest in TearDown.
  void Hold() { TestHold = std::make_unique<TRunHold>(); }
  void Release() { TestHold.reset(); }

  // After report 1: holds the run, then does `act` once the report is done.
  void AfterFirstReport(std::function<void()> act) {
    // The action is copied because the callback outlives this call. It may refer to the test's
    // locals, since the test body is still inside the click on Start when it runs.
    OnReport = [this, act](qint64 current) {
      if (current != 1) return;
      // Taken while the report is still being delivered, so the run cannot move on before the
      // queued action gets its turn.
      Hold();
      QTimer::singleShot(0, act);
    };
  }

  // True once the page's output exists. The src part is there because the folder structure is
  // rebuilt by default.
  bool Cleaned(int page) const {
    return QFileInfo::exists(Out + QStringLiteral("/src/p%1.htm").arg(page));
  }

  QStringList Pages;
  QString Out;
  std::vector<qint64> Reported;
  std::function<void(qint64)> OnReport;
  std::unique_ptr<TRunHold> TestHold;
};

TEST_F(StopAndCloseTest, StopAnsweredYesEndsTheRunAfterThePageInProgress) {
  std::shared_ptr<QString> question;
  AfterFirstReport([&] {
    // The answer is arranged before the click that brings up the box. Its callback drops the hold;
    // without that the run would stay held.
    question = AnswerBox(QMessageBox::Yes, [this] { Release(); });
    Click(Button("BitBtnStop"));
  });
  // The flags start out opposite to what is expected, so a value that was never recorded cannot
  // pass.
  struct Winding {
    bool seen = false, startShown = false, startEnabled = true, stopShown = true;
    QString status;
    qint64 reportsBeforeNestedStart = 0;
    qint64 reportsAfterNestedStart = 0;
  } winding;
  // A copy, because OnReport is replaced next and the new callback still has to do the work at
  // report 1.
  auto first = OnReport;
  OnReport = [&, first](qint64 current) {
    first(current);
    if (current != 2) return;
    winding.seen = true;
    winding.startShown = Button("btnStart")->isVisible();
    winding.startEnabled = Button("btnStart")->isEnabled();
    winding.stopShown = Button("BitBtnStop")->isVisible();
    winding.status = Window->StatusText();
    // A second run may not begin while this one winds down.
    winding.reportsBeforeNestedStart = static_cast<qint64>(Reported.size());
    // Called directly since the button is disabled by now and a click would not get through. A
    // nested run would add reports, so the counts before and after must be equal.
    Window->btnStartClick();
    winding.reportsAfterNestedStart = static_cast<qint64>(Reported.size());
  };
  Click(Button("btnStart"));

  // Stays null if report 1 never came, and the next line dereferences it.
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(*question, QStringLiteral("Stop now?"));
  // Stop was confirmed after report 1, yet page 2 is still finished and reported; pages 3 to 5 are
  // not touched.
  EXPECT_EQ(Reported, (std::vector<qint64>{1, 2}));
  EXPECT_TRUE(Cleaned(1));
  EXPECT_TRUE(Cleaned(2));
  for (int page = 3; page <= 5; ++page) EXPECT_FALSE(Cleaned(page)) << page;
  ASSERT_TRUE(winding.seen);
  EXPECT_TRUE(winding.startShown);
  EXPECT_FALSE(winding.startEnabled);
  EXPECT_FALSE(winding.stopShown);
  // At report 2 the running text still gives 1; the final text after the run gives 2.
  EXPECT_EQ(winding.status, QStringLiteral("Deleted 1 places toally."));
  EXPECT_EQ(winding.reportsAfterNestedStart, winding.reportsBeforeNestedStart);
  EXPECT_EQ(Window->StatusText(), QStringLiteral("Script removed: 2"));
  EXPECT_TRUE(Button("btnStart")->isEnabled());
}

TEST_F(StopAndCloseTest, StopAnsweredNoLetsTheRunComplete) {
  std::shared_ptr<QString> question;
  AfterFirstReport([&] {
    question = AnswerBox(QMessageBox::No, [this] { Release(); });
    Click(Button("BitBtnStop"));
  });
  Click(Button("btnStart"));
  ASSERT_NE(question, nullptr);
  // Declining leaves the run as if Stop had never been pressed: five reports and five scripts, one
  // for each page.
  EXPECT_EQ(Reported.size(), 5u);
  for (int page = 1; page <= 5; ++page) EXPECT_TRUE(Cleaned(page)) << page;
  EXPECT_EQ(Window->StatusText(), QStringLiteral("Script removed: 5"));
}

TEST_F(StopAndCloseTest, ClosingAnsweredNoKeepsTheWindowAndTheRun) {
  std::shared_ptr<QString> question;
  AfterFirstReport([&] {
    question = AnswerBox(QMessageBox::No, [this] { Release(); });
    Window->close();
  });
  Click(Button("btnStart"));
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(*question, QStringLiteral("The program is working, exit now?"));
  EXPECT_TRUE(Window->isVisible());
  EXPECT_EQ(Reported.size(), 5u);
  EXPECT_EQ(Window->StatusText(), QStringLiteral("Script removed: 5"));
}

TEST_F(StopAndCloseTest, ClosingAnsweredYesEndsOnceThePageInProgressIsWritten) {
  AfterFirstReport([&] {
    AnswerBox(QMessageBox::Yes, [this] { Release(); });
    Window->close();
  });
  Click(Button("btnStart"));
  // The window is hidden but not destroyed, so its state can still be asked for.
  EXPECT_FALSE(Window->isVisible());
  EXPECT_EQ(Reported, (std::vector<qint64>{1, 2}));
  EXPECT_TRUE(Cleaned(2));
  EXPECT_FALSE(Cleaned(3));
  EXPECT_FALSE(Window->IsRunActive());
}

TEST_F(StopAndCloseTest, ClosingWhileSearchingLetsTheSearchEndAndCleansOnePage) {
  SourceFolder()->setText(Path(QStringLiteral("src")));
  ClickTab(1);
  ASSERT_TRUE(Button("btnStart")->isEnabled());
  // Held from the start, so the search waits at its first entry.
  Hold();
  // Queued before the click, because the click does not return until the run has ended.
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(Window->StatusText(), QStringLiteral("Searching files..."));
    AnswerBox(QMessageBox::Yes, [this] { Release(); });
    Window->close();
  });
  Click(Button("btnStart"));
  EXPECT_FALSE(Window->isVisible());
  // Only one page here, against two in the test above: the close was confirmed before the first
  // page had begun.
  EXPECT_EQ(Reported, (std::vector<qint64>{1}));
}

}  // namespace
}  // namespace quillmere
