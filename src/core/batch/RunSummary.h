#pragma once

#include <cstddef>

#include "core/archive/RecordCounts.h"
#include "core/seal/SealCounts.h"
#include "core/text/CleaningPasses.h"

namespace quillmere {

// What a run did, the one tally every report reads: the sums over the
// entries it reported (so far, in a PageReport; in all, from BatchRun::run).
struct RunSummary {
  std::size_t cleaned = 0;  // pages something was (or in a dry run would be) removed from or sealed
  std::size_t unchanged = 0;  // pages with nothing to remove or seal
  std::size_t failed = 0;     // pages that failed, named ones that are missing among them
  std::size_t copied = 0;     // files that are not pages, copied as they are
  std::size_t notCopied = 0;  // such files that could not be copied
  // Entries left alone on purpose: FIFOs and devices of a folder, and with
  // RunOptions::update the pages and files whose outputs are newer.
  std::size_t passedOver = 0;
  std::size_t foldersUnread = 0;  // folders the search could not read (told by the front end)
  BlockCounts removed;            // over the pages cleaned
  SealCounts sealed;              // over the page files and archive records sealed
  std::size_t archives = 0;       // web archives among the pages that counted
  RecordCounts records;           // and their records
  bool stopped = false;           // Stop or Skip came before the end of the list
  unsigned jobs = 1;              // pages cleaned at once: fewer than asked when threads ran short

  std::size_t pages() const { return cleaned + unchanged + failed; }
  // Pages written, left unchanged or counted: those whose counts are in removed.
  std::size_t pagesCounted() const { return cleaned + unchanged; }
  // Whatever did not go as asked: the exit status of a front end says so.
  bool anyFailed() const { return failed + notCopied + foldersUnread > 0; }
};

}  // namespace quillmere
