/*
 * Passes events on to Qt and keeps exceptions from leaving notify: the error is shown and the
 * event counts as not handled.
 */
#include "app/Application.h"

#include "app/ErrorReport.h"

namespace quillmere {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowApplicationError(error);
  } catch (...) {
    ShowUnknownApplicationError();
  }
  return false;
}

}  // namespace quillmere
