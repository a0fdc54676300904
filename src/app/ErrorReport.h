#pragma once

#include <exception>
#include <utility>

namespace quillmere {

// The application's error report: the message of an error that escaped an
// event handler, in an error box; the program goes on.
void ShowApplicationError(const std::exception& error);
void ShowUnknownApplicationError();

// Wraps an event handler so that no exception leaves it into Qt's event code,
// which does not let one pass safely; the error report shows it instead.
template <typename Handler>
auto Reported(Handler handler) {
  return [handler = std::move(handler)]() {
    try {
      handler();
    } catch (const std::exception& error) {
      ShowApplicationError(error);
    } catch (...) {
      ShowUnknownApplicationError();
    }
  };
}

}  // namespace quillmere
