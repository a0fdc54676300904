#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/archive/ArchiveCleaner.h"
#include "core/archive/RecordCounts.h"
#include "core/batch/RunSummary.h"
#include "core/seal/SealCounts.h"
#include "core/text/CleaningPasses.h"

namespace quillmere {

// What became of one page of a run.
enum class PageOutcome {
  Written,    // the cleaned page was written
  Unchanged,  // in place, nothing to remove: the page was left as it was
  Counted,    // a dry run: counted, nothing written
  Failed,     // see the PageFailure told just before
  Copied,     // a file that is not a page, copied as it is (or in a dry run would be)
  UpToDate,   // RunOptions::update: its output is newer than it; left alone
};

// The report after each page of a run, in list order.
struct PageReport {
  std::size_t position = 0;  // 1-based, in the list given to the run
  std::size_t listSize = 0;
  std::string page;    // exactly as listed
  std::string output;  // where the cleaned page went (or would go)
  PageOutcome outcome = PageOutcome::Written;
  BlockCounts removed;  // from this page alone; nothing when it failed
  // A web archive: its records, and those left as they were though they
  // are pages, with why.
  bool archive = false;
  RecordCounts records;
  std::vector<std::string> notes;
  std::vector<CleanedRecord> cleanedRecords;  // with RunOptions::listCleanedRecords
  bool sealed = false;                        // sealing (RunOptions::seal) changed it as well
  SealCounts sealing;  // what sealing took out of a page file, or of an archive's records
  bool copy = false;   // a file that is not a page (see EntryOrigin::copyOnly)
  // Of every entry reported so far, this one included.
  RunSummary soFar;

  // Cleaning or sealing changed the page.
  bool changed() const { return removed.total() > 0 || sealed; }

  bool counted() const {
    return outcome != PageOutcome::Failed && outcome != PageOutcome::UpToDate && !copy;
  }
};

}  // namespace quillmere
