#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace quillmere::test {

// Calls act with the next modal dialog of type T once it is the active
// window, from inside the dialog's own event loop, so a test can read it and
// click it. Shown is not enough: the platform activates a window a moment
// later, and a dialog acted on before that is in a state no user sees (its
// focus, and what its widgets do about it, change when activation comes).
// A dialog that does not become active within the time fails the test.
template <typename T>
void whenModalShows(std::function<void(T*)> act, int timeoutMs = 10000) {
  auto* timer = new QTimer(qApp);
  timer->setObjectName(QStringLiteral("ModalDriver"));
  auto* clock = new QElapsedTimer;
  clock->start();
  QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, act, timeoutMs] {
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        dialog && dialog->isVisible() && QApplication::activeWindow() == dialog) {
      timer->stop();
      timer->deleteLater();
      delete clock;
      act(dialog);
    } else if (clock->elapsed() > timeoutMs) {
      timer->stop();
      timer->deleteLater();
      delete clock;
      ADD_FAILURE() << "no modal dialog showed and became active";
    }
  });
  timer->start(5);
}

// Fails the test for every dialog that was expected but never showed, so a
// waiting driver cannot answer a later test's dialog.
inline void expectNoPendingModals() {
  for (QTimer* timer :
       qApp->findChildren<QTimer*>(QStringLiteral("ModalDriver"), Qt::FindDirectChildrenOnly)) {
    if (!timer->isActive()) continue;
    ADD_FAILURE() << "an expected modal dialog did not show";
    timer->stop();
    timer->deleteLater();
  }
}

}  // namespace quillmere::test
