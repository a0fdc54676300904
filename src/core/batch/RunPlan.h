#pragma once

#include <string>
#include <vector>

#include "core/batch/PageFailure.h"
#include "core/batch/PagePlan.h"

namespace quillmere {

// The pages of a run as BatchRun::plan found them on the disk, before any is
// cleaned: a front end can look at the clashes and refuse the run, then hand
// the same plan to BatchRun::run.
class RunPlan {
 public:
  const std::vector<std::string>& pages() const { return pages_; }

  // The pages that would fail because their output is the page itself
  // (OwnSource; none when the options allow it) or the output of an earlier
  // page (SharedOutput), in list order.
  std::vector<PageFailure> clashes() const;

 private:
  friend class BatchRun;
  std::vector<std::string> pages_;
  std::vector<PlannedPage> planned_;
};

}  // namespace quillmere
