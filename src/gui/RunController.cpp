#include "gui/RunController.h"

#include "core/batch/BatchRun.h"
#include "core/batch/RunOptionsError.h"
#include "core/batch/RunSink.h"
#include "gui/FileNameText.h"

namespace quillmere {

// The run's side of the window: reports go out as signals without waiting;
// before each page the run asks here whether to go on, and waits while the
// window holds it.
class RunController::Sink : public RunSink {
 public:
  explicit Sink(RunController& controller) : m_controller(controller) {}

  void pageDone(const PageReport& report) override {
    // For a held page: a stop asked for before this report ends the run there.
    m_stopAsked = m_controller.m_stopRequested.load();
    // Reports come in list order on the run's own thread.
    if (report.counted() && report.changed())
      m_controller.m_changedPages << fileNameText(report.page);
    emit m_controller.progress(static_cast<qint64>(report.position),
                               static_cast<qint64>(report.listSize), report.soFar);
  }
  void pageFailed(const PageFailure& failure) override { emit m_controller.failed(failure); }

  RunRequest nextStep() override {
    const std::size_t started = ++m_started;
    const std::size_t hold = m_controller.m_holdBefore.load();
    const bool stopFirst = m_controller.m_stopRequested.load();
    // Every page from the held one on waits for the hold.
    m_controller.waitWhilePaused(hold != 0 && started >= hold);
    // The held page stands for one already under way; any other page is not
    // started once a stop was asked for.
    const bool stop =
        started == hold ? stopFirst || m_stopAsked : m_controller.m_stopRequested.load();
    return stop ? RunRequest::Stop : RunRequest::Continue;
  }

 private:
  RunController& m_controller;
  std::atomic<bool> m_stopAsked{false};
  std::atomic<std::size_t> m_started{0};
};

RunController::RunController(QObject* parent) : QObject(parent) {
  qRegisterMetaType<BlockCounts>();
  qRegisterMetaType<RunSummary>();
  qRegisterMetaType<PageFailure>();
  qRegisterMetaType<QList<PageFailure>>();
}

RunController::~RunController() {
  requestStop();
  {
    const std::lock_guard lock(m_pauseMutex);
    m_pauses = 0;
    m_held = false;
  }
  m_resumed.notify_all();
  if (m_worker.joinable()) m_worker.join();
}

bool RunController::start(RunDescription description) {
  if (m_running || checkOptions(description.options)) return false;
  if (m_worker.joinable()) m_worker.join();
  m_running = true;
  m_stopRequested = false;
  m_summary = {};
  m_changedPages.clear();
  {
    const std::lock_guard lock(m_pauseMutex);
    m_overwrite.reset();
  }
  // Pages are counted as they are started: only one at a time makes the
  // n-th start the n-th page.
  if (m_holdBefore != 0) description.options.jobs = 1;
  m_worker = std::thread(
      [this, description = std::move(description)]() mutable { work(std::move(description)); });
  return true;
}

void RunController::answerOverwrite(bool overwrite) {
  {
    const std::lock_guard lock(m_pauseMutex);
    m_overwrite = overwrite;
  }
  m_resumed.notify_all();
}

void RunController::requestStop() {
  {
    const std::lock_guard lock(m_pauseMutex);
    m_stopRequested = true;
  }
  m_resumed.notify_all();
}

void RunController::pause() {
  const std::lock_guard lock(m_pauseMutex);
  ++m_pauses;
}

void RunController::resume() {
  {
    const std::lock_guard lock(m_pauseMutex);
    if (m_pauses > 0) --m_pauses;
  }
  m_resumed.notify_all();
}

void RunController::holdBeforeStartingPage(std::size_t n) {
  {
    const std::lock_guard lock(m_pauseMutex);
    m_held = true;
  }
  m_holdBefore = n;
}

void RunController::holdBeforeSearchEntry(std::size_t n) {
  {
    const std::lock_guard lock(m_pauseMutex);
    m_held = true;
  }
  m_holdBeforeEntry = n;
}

void RunController::releaseHold() {
  {
    const std::lock_guard lock(m_pauseMutex);
    m_held = false;
  }
  m_resumed.notify_all();
}

void RunController::waitWhilePaused(bool atHold) {
  std::unique_lock lock(m_pauseMutex);
  m_waitingAtHold = atHold && m_held;
  m_resumed.wait(lock, [this, atHold] { return m_pauses == 0 && !(atHold && m_held); });
  m_waitingAtHold = false;
}

bool RunController::waitForAnswer() {
  std::unique_lock lock(m_pauseMutex);
  m_resumed.wait(lock, [this] { return m_overwrite.has_value() || m_stopRequested.load(); });
  return m_overwrite.value_or(false) && !m_stopRequested;
}

void RunController::work(RunDescription description) {
  // A dry run writes nothing, so it replaces nothing either: no question.
  const bool dryRun = description.options.dryRun;
  const BatchRun run(std::move(description));
  SearchHooks hooks;
  // A stop ends the search at its next entry, and then no page is cleaned.
  std::size_t entries = 0;
  hooks.stopRequested = [this, &entries] {
    waitWhilePaused(++entries == m_holdBeforeEntry.load());
    return m_stopRequested.load();
  };
  const RunPlan plan = run.plan(hooks);
  emit searchFinished(static_cast<qint64>(plan.entries().pages));
  const std::vector<PageFailure> clashes = plan.clashes();
  const std::size_t replacing = plan.pagesReplacingSources();
  bool goes = !plan.entries().stopped;
  if (goes && !clashes.empty()) {
    emit refused(QList<PageFailure>(clashes.begin(), clashes.end()));
    goes = false;
  } else if (goes && replacing > 0 && !dryRun) {
    emit overwriteAsked(static_cast<qint64>(replacing));
    goes = waitForAnswer();
  }
  if (goes) {
    Sink sink(*this);
    m_summary = run.run(plan, sink);
  }
  QMetaObject::invokeMethod(this, &RunController::workDone, Qt::QueuedConnection);
}

void RunController::workDone() {
  if (m_worker.joinable()) m_worker.join();
  m_running = false;
  emit finished();
}

}  // namespace quillmere
