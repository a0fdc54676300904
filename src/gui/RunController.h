#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/CleaningPasses.h"
#include "core/ScriptRemover.h"

namespace quillmere {

// One run as the window asks for it. Paths are the file names' bytes.
struct RunRequest {
  bool byFolder = false;
  std::vector<std::string> pages;  // by files: the pages, in the list's order
  std::string sourceFolder;        // by folder: searched for pages
  bool includeSubfolders = true;   // by folder
  bool sameFolder = false;         // results beside their sources
  std::string targetFolder;
  bool rebuildStructure = true;  // by files; a folder run always mirrors the full path
  RemoveOption option = RemoveOption::All;
};

// Runs the cleaning beside the window: the folder search and the engine work
// on a thread of their own and report by signals, which arrive in the thread
// the controller lives in. The window stays live and is never waited for.
class RunController : public QObject {
  Q_OBJECT

 public:
  explicit RunController(QObject* parent = nullptr);
  // A run still going is stopped and waited for.
  ~RunController() override;

  // Why a request cannot run (a blank destination while results do not go
  // beside their sources), or an empty text when it can.
  static std::string refusal(const RunRequest& request);

  // Starts a run; false while one is still going (also while it winds down
  // after a stop) or when the request is refused.
  bool start(RunRequest request);
  // From start until finished() has been delivered.
  bool isRunning() const { return m_running; }

  // The run ends before it begins another page. The page in progress, and the
  // next one when the request comes between two pages, are still cleaned.
  void requestStop();
  // Holds the run after the page in progress (and after the folder search)
  // until as many resume() calls have come; the window pauses while it asks
  // the user something about the run.
  void pause();
  void resume();

 signals:
  // By folder: the search is done and found this many pages.
  void searchFinished(qint64 pages);
  // After each page: its 1-based position, the number of pages, and the
  // run's totals so far.
  void progress(qint64 current, qint64 total, quillmere::BlockCounts totals);
  // A page that could not be cleaned, or a folder that could not be made.
  void failed(quillmere::FailureReport failure);
  // The run broke off with an error of the system.
  void errorOccurred(QString message);
  // The run has ended, stopped or not; isRunning() is false from here on.
  void finished();

 private:
  void work(RunRequest request);
  void waitWhilePaused();
  void workDone();

  std::thread m_worker;
  bool m_running = false;
  std::atomic<bool> m_stopRequested{false};
  std::mutex m_pauseMutex;
  std::condition_variable m_resumed;
  int m_pauses = 0;
};

}  // namespace quillmere

Q_DECLARE_METATYPE(quillmere::BlockCounts)
Q_DECLARE_METATYPE(quillmere::FailureReport)
