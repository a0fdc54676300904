#include "core/batch/PageHold.h"

namespace quillmere {

namespace {

PageHold& TheHold() {
  static PageHold hold;
  return hold;
}

std::function<void()>& TheRoomWaitHold() {
  static std::function<void()> hold;
  return hold;
}

}  // namespace

void SetRoomWaitHold(std::function<void()> hold) {
  TheRoomWaitHold() = std::move(hold);
}

void HoldForRoom() {
  if (const std::function<void()>& hold = TheRoomWaitHold()) hold();
}

void SetPageHold(PageHold hold) {
  TheHold() = std::move(hold);
}

void HoldPage(const std::string& source) {
  if (const PageHold& hold = TheHold()) hold(source);
}

}  // namespace quillmere
