#pragma once

#include <cstddef>
#include <string>

#include "core/archive/WarcRecord.h"
#include "core/seal/SealCounts.h"
#include "core/seal/SealSettings.h"
#include "core/text/CleaningPasses.h"

namespace quillmere {

// What cleaning one record's block came to.
struct CleanedBlock {
  enum class Verdict {
    NotAPage,   // not an HTML response or resource: left as it was
    Unchanged,  // a page in which nothing was removed or sealed: left as it was
    Cleaned,    // block and payload hold the new content
    Kept,       // a page that could not be cleaned: left as it was, note says why
  };
  Verdict verdict = Verdict::NotAPage;
  BlockCounts removed;
  SealCounts sealed;  // what sealing took out of the page, as of a page file
  // The new block, head then payload: kept apart so that neither is copied
  // into the other on the way to the digests and the output.
  std::string head;     // the HTTP header; empty for a resource
  std::string payload;  // the cleaned page
  std::string note;
  std::size_t blockSize() const { return head.size() + payload.size(); }
};

// Cleans an HTML response (its HTTP body de-chunked and decoded, written
// identity-encoded with the header fields that said otherwise kept under
// X-Original- names) or an HTML resource, as a page of the same bytes would be.
CleanedBlock cleanRecordBlock(const WarcRecord& record, const RemoveSettings& remove,
                              const SealSettings& seal, std::size_t decodedLimit);

}  // namespace quillmere
