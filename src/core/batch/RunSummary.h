#pragma once

#include <cstddef>

#include "core/archive/RecordCounts.h"
#include "core/text/CleaningPasses.h"

namespace quillmere {

// What a whole run did: the sums over the pages it reported.
struct RunSummary {
  BlockCounts removed;           // over the pages that counted
  std::size_t pagesCounted = 0;  // written, left unchanged, or counted in a dry run
  std::size_t pagesFailed = 0;   // reported failed (entries passed over are not among them)
  std::size_t filesCopied = 0;
  RecordCounts records;  // of the web archives that counted   // files that are not pages, copied
                         // as they are
  bool stopped = false;  // Stop or Skip came before the end of the list
  unsigned jobs = 1;     // pages cleaned at once: fewer than asked when threads ran short
};

}  // namespace quillmere
