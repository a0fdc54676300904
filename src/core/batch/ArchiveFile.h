#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "core/archive/ArchiveCleaner.h"
#include "core/batch/PageFailure.h"
#include "core/batch/PagePlan.h"
#include "core/batch/PageReport.h"
#include "core/batch/RunOptions.h"

namespace quillmere {

// What cleaning one archive file came to.
struct ArchiveFileResult {
  PageOutcome outcome = PageOutcome::Failed;
  ArchiveResult archive;
  std::optional<PageFailure> failure;  // kind, path, error or reason; the caller names the entry
};

// Cleans the web archive of a planned page into its output, streaming: the
// cleaned archive is written while the source is read and takes its name
// only once whole, so a broken archive leaves nothing behind. In place, an
// archive without a record to clean is not rewritten, and a backup is the
// original itself, linked under the backup name just before it is replaced.
ArchiveFileResult cleanArchiveFile(const PlannedPage& page, const RunOptions& options);

}  // namespace quillmere
