#pragma once

#include <string>
#include <vector>

#include "core/batch/PageFailure.h"
#include "core/batch/RunDescription.h"
#include "core/batch/RunEntries.h"
#include "core/batch/RunOptions.h"
#include "core/batch/RunPlan.h"
#include "core/batch/RunSink.h"
#include "core/batch/RunSummary.h"

namespace quillmere {

// One batch run: cleans a list of pages into their outputs, reporting each to
// a sink in list order, with one or several pages cleaned at once.
//
// It never writes outside the destination folder (an output name that is a
// symbolic link, or a folder reached through a link that leaves the
// destination, fails the page), never writes over a source page unless the
// options allow it, and never lets two pages of a run share an output (the
// later one fails). Replaced files keep their owner, group and permissions.
class BatchRun {
 public:
  // Throws InvalidRunOptions when CheckOptions finds a problem.
  explicit BatchRun(RunDescription description);
  explicit BatchRun(RunOptions options);

  const RunOptions& options() const { return m_description.options; }
  const RunDescription& description() const { return m_description; }

  // Searches the folders of the description, joins the pages named and
  // plans them all: what a front end shows (clashes, pages that would
  // replace their sources) before anything is written. Changes nothing.
  RunPlan plan(const SearchHooks& hooks) const;
  RunPlan plan() const { return plan(SearchHooks{}); }
  // Looks at the pages on the disk, changes nothing. Relative names are
  // taken against the current folder.
  RunPlan plan(const std::vector<std::string>& pages) const;
  // Each entry with its own origin (see EntryOrigins): folders searched,
  // pages named and files to copy in one run.
  RunPlan plan(const std::vector<std::string>& pages, const EntryOrigins& origins) const;

  // Cleans the pages of the plan. Returns the sums of what was reported.
  RunSummary run(const RunPlan& plan, RunSink& sink) const;
  RunSummary run(const std::vector<std::string>& pages, RunSink& sink) const {
    return run(plan(pages), sink);
  }

 private:
  RunDescription m_description;
};

}  // namespace quillmere
