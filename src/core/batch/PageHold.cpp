#include "core/batch/PageHold.h"

namespace quillmere {

namespace {

PageHold& TheHold() {
  static PageHold hold;
  return hold;
}

}  // namespace

void SetPageHold(PageHold hold) {
  TheHold() = std::move(hold);
}

void HoldPage(const std::string& source) {
  if (const PageHold& hold = TheHold()) hold(source);
}

}  // namespace quillmere
