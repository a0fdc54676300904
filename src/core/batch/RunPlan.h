#pragma once

#include <string>
#include <vector>

#include "core/batch/PageFailure.h"
#include "core/batch/PagePlan.h"
#include "core/batch/RunEntries.h"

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
  // The pages whose cleaned copy would replace the page itself: every page
  // in place, and those a destination maps onto themselves when the options
  // allow it. A front end asks before it runs such a plan.
  std::size_t pagesReplacingSources() const;

  // What the search found, when BatchRun::plan searched the description.
  const RunEntries& entries() const { return entries_; }

 private:
  friend class BatchRun;
  RunEntries entries_;
  std::vector<std::string> pages_;
  std::vector<PlannedPage> planned_;
};

}  // namespace quillmere
