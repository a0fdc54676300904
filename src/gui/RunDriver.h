#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

#include "core/batch/PageFailure.h"
#include "core/batch/RunSummary.h"
#include "core/text/CleaningPasses.h"
#include "gui/RunEndNotice.h"

class QLabel;
class QProgressBar;
class QStatusBar;
class QWidget;

namespace quillmere {

class RunController;
class RunResultBar;
struct RunChoices;

// The window's side of a run: begins it from the window's choices, asks the
// user what the run needs answered (overwriting sources, stopping, leaving),
// shows its progress and tells its end: the status, the result, the failed
// pages and, while the window is not active, the desktop's notice. The run
// itself is the RunController's.
class RunDriver : public QObject {
  Q_OBJECT

 public:
  // Where the window shows a run; boxes open over the window.
  struct Display {
    QWidget* window;
    QLabel* percentage;
    QLabel* status;
    QStatusBar* statusBar;  // holds the progress bar while pages are cleaned
    RunResultBar* result;
  };
  explicit RunDriver(Display display, QObject* parent = nullptr);

  // Starts a run of these choices; returns at once. Nothing happens while a
  // run is still active.
  void start(const RunChoices& choices);
  // Asks whether to stop the run, holding it until the answer is in.
  void askToStop();
  // The window is asked to close while busy: asks whether to leave, and
  // stops the run if so; true when the window may close.
  bool askToLeave();

  RunController* controller() const { return m_run; }
  // Start was pressed and the run has not been given up or stopped.
  bool isBusy() const { return m_busy; }
  // A run exists (also while it winds down after Stop).
  bool isRunActive() const;

  using NoticeSender = std::function<void(const QString& title, const QString& body)>;
  void setEndNotice(RunEndNotice notice, NoticeSender send);

 signals:
  // Busy or idle from here on: the window's controls follow.
  void busyChanged();
  // A run has begun with these folders (empty: it has none of that kind).
  void began(const QString& sourceFolder, const QString& targetFolder);
  // After the window has shown a progress report of the run.
  void progressShown(qint64 current, qint64 total);

 private:
  bool begin(const RunChoices& choices);
  // The plan's verdict, before anything is written.
  void askToOverwrite(qint64 pages);
  void refuseClashes(const QList<PageFailure>& clashes);
  void showProgress(qint64 current, qint64 total, const RunSummary& soFar);
  QString runStatus() const;
  void showProgressBar(qint64 pages);
  void endRun();
  void reportFailures();

  Display m_display;
  QProgressBar* m_progressBar = nullptr;  // only while pages are cleaned
  RunController* m_run;
  bool m_busy = false;
  bool m_closing = false;
  RemoveKinds m_runKinds;
  // The status at the end of a run that wrote nothing by the plan's verdict;
  // empty: the run's result.
  QString m_endStatus;
  RunSummary m_summary;    // of the run so far
  bool m_stopped = false;  // Stop was answered Yes
  bool m_noPages = false;  // the run found nothing to clean
  std::vector<PageFailure> m_failures;
  bool m_runIsDry = false;
  QString m_resultFolder;  // where the run's results go
  RunEndNotice m_endNotice;
  NoticeSender m_sendNotice;
};

}  // namespace quillmere
