/*
 * Drives the window from an environment variable: it sets the controls, queues the start of a run
 * and turns the run's end into the program's exit status. The start is posted with a zero timer,
 * so it happens in the event loop after this function has returned.
 */
#include "gui/RunAndQuit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <memory>

#include "gui/FileNameText.h"
#include "gui/MainWindow.h"
#include "gui/widgets/BrowseEdit.h"

namespace quillmere {

bool runAndQuitWhenAsked(MainWindow& window) {
  const QByteArray destination = qgetenv("QUILLMERE_TEST_RUN_AND_QUIT");
  if (destination.isEmpty()) return false;
  // The controls a user would set, by their names.
  window.findChild<QTabWidget*>(QStringLiteral("sourceTabs"))->setCurrentIndex(1);
  window.findChild<QAbstractButton*>(QStringLiteral("ownFolderChoice"))->setChecked(true);
  window.findChild<QAbstractButton*>(QStringLiteral("removeAllChoice"))->setChecked(true);
  window.findChild<BrowseEdit*>(QStringLiteral("targetFolderEdit"))
      ->setText(fileNameText(destination.toStdString()));
  // Shared by both lambdas, which run after this call has ended. It starts just before startRun,
  // so setting up the window is not in the time.
  auto clock = std::make_shared<QElapsedTimer>();
  RunController* run = window.runController();
  QObject::connect(run, &RunController::finished, &window, [run, clock] {
    std::fprintf(stderr, "window run: %.3f s\n", static_cast<double>(clock->nsecsElapsed()) / 1e9);
    const int status = run->summary().anyFailed() ? 1 : 0;
    // After the window has taken the run's end.
    QTimer::singleShot(0, qApp, [status] { QApplication::exit(status); });
  });
  QTimer::singleShot(0, &window, [&window, clock] {
    clock->start();
    window.startRun();
  });
  return true;
}

}  // namespace quillmere
