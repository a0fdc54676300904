/*
 * Passes event delivery on to Qt and turns an exception that escapes a handler into an error box,
 * the event then counting as unhandled.
 */
#include "gui/Application.h"

#include "gui/ErrorReport.h"

namespace quillmere {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    reportError(error);
  } catch (...) {
    reportUnknownError();
  }
  return false;
}

}  // namespace quillmere
