#include "core/batch/RunPlan.h"

namespace quillmere {

std::vector<PageFailure> RunPlan::clashes() const {
  std::vector<PageFailure> found;
  for (std::size_t i = 0; i < planned_.size(); ++i) {
    const PlannedPage& page = planned_[i];
    if (!page.failure) continue;
    const FailureKind kind = page.failure->kind;
    if (kind == FailureKind::OwnSource || kind == FailureKind::SharedOutput) {
      found.push_back(*page.failure);
      found.back().position = i + 1;
    }
  }
  return found;
}

std::size_t RunPlan::pagesReplacingSources() const {
  std::size_t count = 0;
  for (const PlannedPage& page : planned_) {
    if (page.cleanable() && page.writesSource && !page.copyOnly) ++count;
  }
  return count;
}

}  // namespace quillmere
