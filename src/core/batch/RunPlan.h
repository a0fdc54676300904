#pragma once

#include <cstddef>
#include <cstdint>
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
  const std::vector<std::string>& pages() const { return m_pages; }

  // The pages that would fail because their output is the page itself
  // (OwnSource; none when the options allow it) or the output of an earlier
  // page (SharedOutput), in list order.
  std::vector<PageFailure> clashes() const;
  // The pages whose cleaned copy would replace the page itself: every page
  // in place, and those a destination maps onto themselves when the options
  // allow it. A front end asks before it runs such a plan.
  std::size_t pagesReplacingSources() const;

  // What the search found, when BatchRun::plan searched the description.
  const RunEntries& entries() const { return m_entries; }

  // The positions (from 0) of one task's share when count tasks split the
  // run: those whose position modulo count is index, in list order, except
  // that an entry that must wait for an earlier one (one file listed twice
  // in place) goes with that one. So the shares of all tasks together do
  // exactly what the whole plan does, each entry once.
  std::vector<std::size_t> share(std::uint64_t index, std::uint64_t count) const;

  // The plan of the entries at these positions alone, in their order; an
  // entry they must wait for is among them, as share gives them.
  RunPlan only(const std::vector<std::size_t>& positions) const;

 private:
  friend class BatchRun;
  RunEntries m_entries;
  std::vector<std::string> m_pages;
  std::vector<PlannedPage> m_planned;
};

}  // namespace quillmere
