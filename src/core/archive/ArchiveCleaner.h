#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/ByteStreams.h"
#include "core/archive/RecordCounts.h"
#include "core/seal/SealCounts.h"
#include "core/seal/SealSettings.h"
#include "core/text/CleaningPasses.h"

namespace quillmere {

// How cleaned records are written.
enum class RecordWriting {
  Replace,     // the cleaned record takes the original's place: the archive replays clean
  Conversion,  // the original stays, a conversion record with the cleaned content follows it
};

struct ArchiveOptions {
  RemoveSettings remove;
  SealSettings seal;  // pages are sealed after cleaning, as page files are
  RecordWriting writing = RecordWriting::Replace;
  std::string fileName;  // of the written archive, for its warcinfo record
  // The warcinfo record takes the date of the archive's first record. When
  // that one has none, the first date of a later record, found by reading the
  // archive again from its start with a source from rereading (none: no
  // second reading); when no record has one, fallbackDate. So the same input
  // always gives the same bytes, whenever and wherever it is cleaned.
  std::function<std::unique_ptr<ByteSource>()> rereading;
  std::string fallbackDate = "1970-01-01T00:00:00Z";
  // A decoded payload larger than this is left as it was, with a note: a
  // small compressed body must not take the machine's memory.
  std::size_t decodedLimit = std::size_t{1} << 30;
  int gzipLevel = 1;  // of the members of cleaned records (libdeflate's, 1 to 12)
  // ArchiveResult::cleaned lists every record cleaned (for a line each).
  bool listCleaned = false;
};

// One record cleaned: where it was and what it lost.
struct CleanedRecord {
  std::uint64_t offset = 0;  // of the record, or of its gzip member
  std::string uri;           // its WARC-Target-URI
  BlockCounts removed;
  SealCounts sealed;
};

struct ArchiveResult {
  RecordCounts records;
  std::vector<CleanedRecord> cleaned;  // with ArchiveOptions::listCleaned
  BlockCounts removed;
  SealCounts sealed;               // over the records cleaned
  std::vector<std::string> notes;  // records left as they were, and why
  bool changed() const { return records.cleaned + records.updated > 0; }
};

// Cleans the HTML records of an archive read from in (compressed: gzip
// members, a .warc.gz) into out, record by record, so memory holds the
// largest record and never the archive. Records that stay as they were are
// written byte for byte, their gzip members as they were; each record written
// anew is its own member. out may be null to count only. Throws ArchiveError
// when the archive's framing breaks; what went to out is then to be thrown away.
ArchiveResult cleanArchive(ByteSource& in, bool compressed, ByteSink* out,
                           const ArchiveOptions& options);

// "--remove scripts,iframes,comments --line-breaks keep --archive-records replace":
// the options as the warcinfo record names them.
std::string optionsText(const ArchiveOptions& options);

}  // namespace quillmere
