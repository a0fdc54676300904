#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/batch/PageFailure.h"
#include "core/batch/RunOptions.h"
#include "core/text/CleaningPasses.h"

namespace quillmere {

// One run as the window asks for it. Paths are the file names' bytes.
struct RunJob {
  RunOptions options;
  // A run by files: the pages, in the list's order.
  std::vector<std::string> pages;
  // A run by folder: the pages are searched in options.sourceRoot first.
  bool searchSourceRoot = false;
  bool includeSubfolders = true;
  bool searchArchives = false;  // the search looks for web archives, not pages
};

// Runs the cleaning beside the window: the folder search and the batch run
// work on a thread of their own and report by signals, which arrive in the
// thread the controller lives in, so the window stays live and never waits.
// Stop and the questions reach the run through its sink (and the search
// through its stop test), which the run asks before each page it starts.
class RunController : public QObject {
  Q_OBJECT

 public:
  explicit RunController(QObject* parent = nullptr);
  // A run still going is stopped and waited for.
  ~RunController() override;

  // Starts a run; false while one is still going (also while it winds down
  // after a stop). The options must pass CheckOptions.
  bool start(RunJob job);
  // From start until finished() has been delivered.
  bool isRunning() const { return m_running; }

  // The run ends before it starts another page, once it has told of the page
  // it is at: a stop asked for between two pages still lets the next page be
  // cleaned. One asked for during the search ends the search, and no page is
  // cleaned.
  void requestStop();
  // Holds the run before it starts another page, and the search before its
  // next entry, until as many resume() calls have come; the window pauses it
  // while it asks the user something about the run.
  void pause();
  void resume();
  // Holds the run before it starts its n-th page (1-based) until
  // releaseHold(), for tests and tools that need the run at a known point;
  // a release that comes first lets the run pass.
  void holdBeforeStartingPage(std::size_t n);
  // The same for the search, before it handles its n-th entry (1-based;
  // the search is asked once a folder is read and before each entry).
  void holdBeforeSearchEntry(std::size_t n);
  void releaseHold();
  // The run or the search waits at one of those holds now.
  bool isWaitingAtHold() const { return m_waitingAtHold; }

 signals:
  // By folder: the search is done and found this many entries.
  void searchFinished(qint64 pages);
  // After each page: its 1-based position in the list, the list's length,
  // and the run's totals so far.
  void progress(qint64 current, qint64 total, quillmere::BlockCounts totals);
  // A page that could not be cleaned or was passed over.
  void failed(quillmere::PageFailure failure);
  // The run has ended, stopped or not; isRunning() is false from here on.
  void finished();

 private:
  class Sink;

  void work(RunJob job);
  // atHold: also while a hold before the page about to start is in place.
  void waitWhilePaused(bool atHold = false);
  void workDone();

  std::thread m_worker;
  bool m_running = false;
  std::atomic<bool> m_stopRequested{false};
  std::atomic<std::size_t> m_holdBefore{0};
  std::atomic<std::size_t> m_holdBeforeEntry{0};
  std::atomic<bool> m_waitingAtHold{false};
  std::mutex m_pauseMutex;
  std::condition_variable m_resumed;
  int m_pauses = 0;
  bool m_held = false;
};

}  // namespace quillmere

Q_DECLARE_METATYPE(quillmere::BlockCounts)
Q_DECLARE_METATYPE(quillmere::PageFailure)
