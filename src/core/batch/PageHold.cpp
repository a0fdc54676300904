/*
 * Keeps two process-wide callbacks, empty until set, which a run's calls invoke and otherwise pass
 * by.
 */
#include "core/batch/PageHold.h"

namespace quillmere {

namespace {

// Reading it takes no lock, so a setter must not overlap a run's calls.
PageHold& theHold() {
  static PageHold hold;
  return hold;
}

std::function<void()>& theRoomWaitHold() {
  static std::function<void()> hold;
  return hold;
}

}  // namespace

void setRoomWaitHold(std::function<void()> hold) {
  theRoomWaitHold() = std::move(hold);
}

void holdForRoom() {
  if (const std::function<void()>& hold = theRoomWaitHold()) hold();
}

void setPageHold(PageHold hold) {
  theHold() = std::move(hold);
}

void holdPage(const std::string& source) {
  if (const PageHold& hold = theHold()) hold(source);
}

}  // namespace quillmere
