#pragma once

#include <exception>
#include <utility>

namespace quillmere {

// The program's error report: the message of an error that escaped an event
// handler, in an error box over the active window; the program goes on.
void reportError(const std::exception& error);
void reportUnknownError();

// Wraps an event handler so that no exception leaves it into Qt's event code,
// which does not let one pass safely; the error report shows it instead.
template <typename Handler>
auto reported(Handler handler) {
  return [handler = std::move(handler)]() {
    try {
      handler();
    } catch (const std::exception& error) {
      reportError(error);
    } catch (...) {
      reportUnknownError();
    }
  };
}

}  // namespace quillmere
