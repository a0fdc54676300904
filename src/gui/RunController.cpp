#include "gui/RunController.h"

#include "core/archive/ArchiveName.h"
#include "core/batch/BatchRun.h"
#include "core/batch/RunOptionsError.h"
#include "core/batch/RunSink.h"
#include "core/batch/SearchFiles.h"

namespace quillmere {

// The run's side of the window: reports go out as signals without waiting;
// before each page the run asks here whether to go on, and waits while the
// window holds it.
class RunController::Sink : public RunSink {
 public:
  explicit Sink(RunController& controller) : m_controller(controller) {}

  void pageDone(const PageReport& report) override {
    // The stop takes effect at the report after it was asked for, so the
    // page then in progress, or the next one, is still cleaned.
    m_stopAsked = m_controller.m_stopRequested.load();
    emit m_controller.progress(static_cast<qint64>(report.position),
                               static_cast<qint64>(report.listSize), report.soFar.removed);
  }
  void pageFailed(const PageFailure& failure) override { emit m_controller.failed(failure); }

  RunRequest nextStep() override {
    m_controller.waitWhilePaused(++m_started == m_controller.m_holdBefore.load());
    return m_stopAsked ? RunRequest::Stop : RunRequest::Continue;
  }

 private:
  RunController& m_controller;
  std::atomic<bool> m_stopAsked{false};
  std::atomic<std::size_t> m_started{0};
};

RunController::RunController(QObject* parent) : QObject(parent) {
  qRegisterMetaType<BlockCounts>();
  qRegisterMetaType<PageFailure>();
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

bool RunController::start(RunJob job) {
  if (m_running || CheckOptions(job.options)) return false;
  if (m_worker.joinable()) m_worker.join();
  m_running = true;
  m_stopRequested = false;
  m_worker = std::thread([this, job = std::move(job)]() mutable { work(std::move(job)); });
  return true;
}

void RunController::requestStop() {
  m_stopRequested = true;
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

void RunController::work(RunJob job) {
  std::vector<std::string> pages = std::move(job.pages);
  if (job.searchSourceRoot) {
    SearchOptions search;
    search.recurse = job.includeSubfolders;
    if (job.searchArchives) search.extensions = kArchiveExtensions;
    // A stop ends the search at its next entry, and then no page is cleaned.
    std::size_t entries = 0;
    search.stopRequested = [this, &entries] {
      waitWhilePaused(++entries == m_holdBeforeEntry.load());
      return m_stopRequested.load();
    };
    SearchFiles(job.options.sourceRoot, search, pages);
    if (m_stopRequested) pages.clear();
    emit searchFinished(static_cast<qint64>(pages.size()));
  }
  Sink sink(*this);
  BatchRun(job.options).run(pages, sink);
  QMetaObject::invokeMethod(this, &RunController::workDone, Qt::QueuedConnection);
}

void RunController::workDone() {
  if (m_worker.joinable()) m_worker.join();
  m_running = false;
  emit finished();
}

}  // namespace quillmere
