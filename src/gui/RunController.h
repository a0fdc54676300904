#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/batch/PageFailure.h"
#include "core/batch/RunDescription.h"
#include "core/batch/RunSummary.h"
#include "core/text/CleaningPasses.h"

namespace quillmere {

// Runs the cleaning beside the window: the core searches and plans the run
// described, and cleans its pages, on a thread of its own; reports come by
// signals, which arrive in the thread the controller lives in, so the window
// stays live and never waits. Stop and the questions reach the run through
// its sink (and the search through its stop test), which the run asks before
// each page it starts.
class RunController : public QObject {
  Q_OBJECT

 public:
  explicit RunController(QObject* parent = nullptr);
  // A run still going is stopped and waited for.
  ~RunController() override;

  // Starts a run; false while one is still going (also while it winds down
  // after a stop), or when its options do not pass CheckOptions.
  bool start(RunDescription description);
  // The answer to overwriteAsked: true cleans the pages, false ends the run
  // with nothing written.
  void answerOverwrite(bool overwrite);
  // From start until finished() has been delivered.
  bool isRunning() const { return m_running; }
  // The tally of the last run, all its entries, once it has finished.
  const RunSummary& summary() const { return m_summary; }
  // The pages the last run changed (or in a dry run would change), in list
  // order, as the command line's --list names them; once it has finished.
  const QStringList& changedPages() const { return m_changedPages; }

  // No page is started once a stop is asked for; the pages under way are
  // finished and reported. One asked for during the search ends the search,
  // and no page is cleaned.
  void requestStop();
  // Holds the run before it starts another page, and the search before its
  // next entry, until as many resume() calls have come; the window pauses it
  // while it asks the user something about the run.
  void pause();
  void resume();
  // Holds the run before it starts its n-th page (1-based) until
  // releaseHold(), for tests and tools that need the run at a known point;
  // a release that comes first lets the run pass. A run started with a hold
  // in place cleans one page at a time.
  void holdBeforeStartingPage(std::size_t n);
  // The same for the search, before it handles its n-th entry (1-based;
  // the search is asked once a folder is read and before each entry).
  void holdBeforeSearchEntry(std::size_t n);
  void releaseHold();
  // The run or the search waits at one of those holds now.
  bool isWaitingAtHold() const { return m_waitingAtHold; }

 signals:
  // The run is planned, with this many pages to clean.
  void searchFinished(qint64 pages);
  // Some cleaned pages would replace their sources: the run waits for
  // answerOverwrite (or a stop) before it writes anything.
  void overwriteAsked(qint64 pages);
  // Pages would share an output: the run ends with nothing written.
  void refused(QList<quillmere::PageFailure> clashes);
  // After each page: its 1-based position in the list, the list's length,
  // and the run's tally so far.
  void progress(qint64 current, qint64 total, quillmere::RunSummary soFar);
  // A page that could not be cleaned or was passed over.
  void failed(quillmere::PageFailure failure);
  // The run has ended, stopped or not; isRunning() is false from here on.
  void finished();

 private:
  class Sink;

  void work(RunDescription description);
  bool waitForAnswer();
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
  std::optional<bool> m_overwrite;  // the answer to overwriteAsked
  RunSummary m_summary;             // written by the worker before it is done
  QStringList m_changedPages;       // the same
};

}  // namespace quillmere

Q_DECLARE_METATYPE(quillmere::BlockCounts)
Q_DECLARE_METATYPE(quillmere::RunSummary)
Q_DECLARE_METATYPE(quillmere::PageFailure)
