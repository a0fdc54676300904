#pragma once

// What the archive fuzz target holds of any input, shared with the tests
// that replay its seeds: the input is cleaned as a WARC archive (plain, or
// split into gzip members, one perhaps corrupted), and either the framing is
// refused with an ArchiveError or the archive written is well formed: it reads
// back, holds every record read plus the warcinfo (and the conversions), and
// every record written anew carries the digest of its block.

#include <string>
#include <vector>

#include "core/archive/ArchiveCleaner.h"
#include "core/archive/ArchiveError.h"
#include "core/archive/ArchiveReader.h"
#include "core/archive/Digest.h"
#include "core/archive/GzipMembers.h"

namespace quillmere::fuzz {

class CollectingSink : public ByteSink {
 public:
  void write(std::string_view chunk) override { bytes += chunk; }
  std::string bytes;
};

// The records of an archive as whole byte strings; throws ArchiveError.
inline std::vector<std::string> wholeRecords(const std::string& archive, bool compressed,
                                             std::vector<std::string>* types = nullptr,
                                             std::vector<std::string>* digests = nullptr,
                                             std::vector<std::string>* blocks = nullptr) {
  MemorySource in(archive);
  ArchiveReader reader(in, compressed);
  ArchiveUnit unit;
  std::vector<std::string> records;
  while (reader.next(unit)) {
    for (const WarcRecord& record : unit.records) {
      records.emplace_back(record.whole);
      if (types != nullptr) types->emplace_back(record.type());
      if (digests != nullptr) {
        const std::string* digest = record.fields.find("WARC-Block-Digest");
        digests->push_back(digest != nullptr ? *digest : std::string());
      }
      if (blocks != nullptr) blocks->emplace_back(record.block);
    }
  }
  return records;
}

// The archive the first bytes of a fuzz input choose, and how it is cleaned.
struct ArchiveInput {
  std::string archive;
  bool compressed = false;
  ArchiveOptions options;
};

inline ArchiveInput archiveOf(const std::string& input) {
  ArchiveInput made;
  if (input.size() < 2) return made;
  const unsigned flags = static_cast<unsigned char>(input[0]);
  const unsigned corrupt = static_cast<unsigned char>(input[1]);
  const std::string body = input.substr(2);
  made.compressed = (flags & 1) != 0;
  made.options.writing = (flags & 2) != 0 ? RecordWriting::Conversion : RecordWriting::Replace;
  made.options.decodedLimit = 1 << 20;
  made.options.gzipLevel = 1;
  if (!made.compressed) {
    made.archive = body;
    return made;
  }
  // One member from each "WARC/" on: one record a member, as archives are
  // written, with whatever the input puts between them.
  std::size_t start = 0;
  while (start < body.size()) {
    std::size_t next = body.find("WARC/", start + 1);
    if (next == std::string::npos) next = body.size();
    appendGzipMember(std::string_view(body).substr(start, next - start), 1, made.archive);
    start = next;
  }
  if (corrupt != 0 && !made.archive.empty()) {
    made.archive[corrupt * made.archive.size() / 256] ^= static_cast<char>(corrupt);
  }
  return made;
}

// "" when the input holds, else what went wrong.
inline std::string archiveFault(const std::string& input) {
  const ArchiveInput made = archiveOf(input);
  CollectingSink out;
  ArchiveResult result;
  try {
    MemorySource in(made.archive);
    result = cleanArchive(in, made.compressed, &out, made.options);
  } catch (const ArchiveError&) {
    return {};  // refused, and nothing of it is kept
  }
  std::vector<std::string> read;
  try {
    read = wholeRecords(made.archive, made.compressed);
  } catch (const ArchiveError& e) {
    return std::string("cleaned an archive that does not read: ") + e.what();
  }
  std::vector<std::string> types, digests, blocks;
  std::vector<std::string> written;
  try {
    written = wholeRecords(out.bytes, made.compressed, &types, &digests, &blocks);
  } catch (const ArchiveError& e) {
    return std::string("wrote a malformed archive: ") + e.what();
  }
  if (result.records.read != read.size()) return "counted records other than those read";
  const std::size_t conversions =
      made.options.writing == RecordWriting::Conversion ? result.records.cleaned : 0;
  if (written.size() != read.size() + 1 + conversions) {
    return "wrote " + std::to_string(written.size()) + " records for " +
           std::to_string(read.size()) + " read";
  }
  if (types.front() != "warcinfo") return "the first record written is no warcinfo";
  std::size_t next = 0;  // the next record read to find among those written
  for (std::size_t i = 1; i < written.size(); ++i) {
    if (next < read.size() && written[i] == read[next]) {
      ++next;
      continue;
    }
    if (types[i] != "revisit") {
      if (digests[i] != digestOf(DigestForm::of(digests[i]), blocks[i])) {
        return "record " + std::to_string(i) + " was written with a wrong block digest";
      }
    }
    if (types[i] != "conversion") ++next;
  }
  if (next != read.size()) return "the records written are not those read, in order";
  CollectingSink again;
  MemorySource in(made.archive);
  cleanArchive(in, made.compressed, &again, made.options);
  if (again.bytes != out.bytes) return "two runs wrote different bytes";
  return {};
}

}  // namespace quillmere::fuzz
