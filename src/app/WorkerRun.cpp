#include "app/WorkerRun.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <atomic>
#include <exception>
#include <thread>

namespace quillmere {

void RunOnWorker(const std::function<void()>& work) {
  std::atomic<bool> done{false};
  std::exception_ptr error;
  QCoreApplication* app = QCoreApplication::instance();
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    done = true;
    // Wakes the loop below.
    QMetaObject::invokeMethod(
        app, [] {}, Qt::QueuedConnection);
  });
  // Not a QEventLoop: once the application is quitting, exec() would return at
  // once, while processEvents still serves the worker's calls.
  while (!done)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  worker.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace quillmere
