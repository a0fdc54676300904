/*
 * Copies a web archive from a reader to a sink unit by unit, cleaning records on the way and
 * putting a warcinfo record first. Each record is tried as a revisit to update, then handed to the
 * block cleaner; a unit with nothing replaced goes out as its raw bytes. The maps from old to new
 * digests and ids fill up as records are replaced and serve the revisits that come later, so
 * records must be handled in archive order. With a null sink the same work is done and counted,
 * but nothing is written.
 */
#include "core/archive/ArchiveCleaner.h"

#include <optional>
#include <unordered_map>

#include "core/archive/ArchiveReader.h"
#include "core/archive/Digest.h"
#include "core/archive/GzipMembers.h"
#include "core/archive/RecordCleaner.h"
#include "core/archive/RecordId.h"

namespace quillmere {

namespace {

// A missing field and an empty one both give an empty string, so callers test the result with
// empty().
std::string field(const WarcRecord& record, std::string_view name) {
  const std::string* value = record.fields.find(name);
  return value != nullptr ? *value : std::string();
}

// The record's target as people read it: some writers put it in <>.
std::string targetOf(const WarcRecord& record) {
  std::string uri = field(record, "WARC-Target-URI");
  // The size test comes first because front() and back() need a non-empty string.
  if (uri.size() >= 2 && uri.front() == '<' && uri.back() == '>')
    uri = uri.substr(1, uri.size() - 2);
  return uri;
}

// A record written anew, in its pieces: each goes to the output as it is,
// so that a large payload is never copied into a record's bytes.
struct RecordPieces {
  std::string header;  // the version line, the fields and the empty line
  std::string head;    // of the block: an HTTP header, or nothing
  std::string payload;
};

// Computes no length: fields must already hold a Content-Length equal to head plus payload. The
// line break that ends a record is not part of the pieces; emit adds it.
RecordPieces recordPieces(std::string_view version, const HeaderFields& fields, std::string head,
                          std::string payload) {
  RecordPieces pieces;
  pieces.header = std::string(version) + "\r\n" + fields.text("\r\n") + "\r\n";
  pieces.head = std::move(head);
  pieces.payload = std::move(payload);
  return pieces;
}

// The first WARC-Date of the records in an archive, or nothing.
std::string firstDateIn(ByteSource& in, bool compressed) {
  // Has a reader of its own and stops at the first date found, so it reads the whole archive only
  // when no record has one.
  ArchiveReader reader(in, compressed);
  ArchiveUnit unit;
  while (reader.next(unit)) {
    for (const WarcRecord& record : unit.records) {
      if (std::string date = field(record, "WARC-Date"); !date.empty()) return date;
    }
  }
  return {};
}

// Serves one run: run() uses up the reader and moves the result out. The source, the sink and the
// options are held by reference or pointer and must outlive it.
class Writer {
 public:
  Writer(ByteSource& in, bool compressed, ByteSink* out, const ArchiveOptions& options)
      : m_reader(in, compressed),
        m_compressed(compressed),
        m_out(out),
        m_options(options),
        m_compressor(options.gzipLevel) {}

  ArchiveResult run() {
    ArchiveUnit unit;
    bool first = true;
    while (m_reader.next(unit)) {
      // A gzip member may unpack to nothing and give a unit without records. The warcinfo record
      // then waits for a later unit, as it takes its version and date from a record.
      if (first && !unit.records.empty()) {
        writeInfo(unit.records.front());
        first = false;
      }
      writeUnit(unit);
    }
    // An archive without a single record still gets its warcinfo record, as WARC/1.0 and with the
    // fallback date.
    if (first) writeInfo(std::nullopt);
    return std::move(m_result);
  }

 private:
  // The first record written: what made the archive, with a date that
  // depends on the input alone (see ArchiveOptions::rereading).
  void writeInfo(const std::optional<WarcRecord>& firstRecord) {
    const std::string version = firstRecord ? std::string(firstRecord->version) : "WARC/1.0";
    std::string date = firstRecord ? field(*firstRecord, "WARC-Date") : std::string();
    if (date.empty() && firstRecord && m_options.rereading) {
      const std::unique_ptr<ByteSource> again = m_options.rereading();
      date = firstDateIn(*again, m_compressed);
    }
    std::string body = "software: Quillmere/" QUILLMERE_VERSION "\r\n";
    // Drops the five characters of "WARC/", so "WARC/1.0" gives "1.0".
    body += "format: WARC File Format " + version.substr(5) + "\r\n";
    body += "description: web pages cleaned of scripts, inline frames and comments\r\n";
    body += "quillmere-options: " + optionsText(m_options) + "\r\n";
    HeaderFields fields;
    fields.set("WARC-Type", "warcinfo");
    fields.set("WARC-Date", date.empty() ? m_options.fallbackDate : date);
    if (!m_options.fileName.empty()) fields.set("WARC-Filename", m_options.fileName);
    // The id is made from the file name, the first record's id and the body, which holds the
    // options. The same run repeated gives the same id, and other options give another text to
    // make it from.
    fields.set(
        "WARC-Record-ID",
        recordIdFrom("warcinfo\n" + m_options.fileName + "\n" +
                     (firstRecord ? field(*firstRecord, "WARC-Record-ID") : "") + "\n" + body));
    fields.set("Content-Type", "application/warc-fields");
    fields.set("WARC-Block-Digest", digestOf(DigestForm{}, body));
    fields.set("Content-Length", std::to_string(body.size()));
    emit(recordPieces(version, fields, {}, std::move(body)));
  }

  // Decides on all records of the unit before writing any: one replaced record means the unit's
  // raw bytes can't be copied, and each of its records is then written by itself.
  void writeUnit(const ArchiveUnit& unit) {
    // Runs parallel to unit.records; an empty slot means the original record is written.
    std::vector<std::optional<RecordPieces>> replaced(unit.records.size());
    std::vector<RecordPieces> conversions;
    bool changed = false;
    for (std::size_t i = 0; i < unit.records.size(); ++i) {
      const WarcRecord& record = unit.records[i];
      ++m_result.records.read;
      // An updated revisit skips the block cleaner. One that matches neither map goes on to it
      // like any other record.
      if (std::optional<RecordPieces> revisit = updatedRevisit(record)) {
        ++m_result.records.updated;
        replaced[i] = std::move(revisit);
        changed = true;
        continue;
      }
      CleanedBlock cleaned =
          cleanRecordBlock(record, m_options.remove, m_options.seal, m_options.decodedLimit);
      if (cleaned.verdict == CleanedBlock::Verdict::Kept) {
        m_result.notes.push_back("byte " + std::to_string(record.offset) + ": " +
                                 field(record, "WARC-Target-URI") +
                                 ": left as it was: " + cleaned.note);
      }
      if (cleaned.verdict != CleanedBlock::Verdict::Cleaned) continue;
      ++m_result.records.cleaned;
      m_result.removed += cleaned.removed;
      m_result.sealed += cleaned.sealed;
      if (m_options.listCleaned) {
        m_result.cleaned.push_back(
            {record.offset, targetOf(record), cleaned.removed, cleaned.sealed});
      }
      // Takes the block over by move, so the counts are read from it before this.
      RecordPieces bytes = cleanedRecord(record, std::move(cleaned));
      if (m_options.writing == RecordWriting::Conversion) {
        // Leaves changed as it is, since the original stays. The maps remain empty in this mode,
        // so no revisit is updated either and each unit goes out raw, followed by its conversions.
        conversions.push_back(std::move(bytes));
      } else {
        replaced[i] = std::move(bytes);
        changed = true;
      }
    }
    if (m_out == nullptr) return;
    if (!changed) {
      m_out->write(unit.raw);
    } else {
      for (std::size_t i = 0; i < unit.records.size(); ++i) {
        if (replaced[i]) {
          emit(*replaced[i]);
        } else {
          emit(unit.records[i].whole);
        }
      }
    }
    for (const RecordPieces& conversion : conversions) emit(conversion);
  }

  // The record of a cleaned block: the same header fields in the same order,
  // but for its id, length and digests, and the record it came from.
  RecordPieces cleanedRecord(const WarcRecord& record, CleanedBlock cleaned) {
    HeaderFields fields = record.fields;
    const std::string oldId = field(record, "WARC-Record-ID");
    const std::string oldPayload = field(record, "WARC-Payload-Digest");
    // The form of each new digest is taken from the record's old value in the same field.
    const RecordDigests digests =
        recordDigestsOf(DigestForm::of(field(record, "WARC-Block-Digest")),
                        DigestForm::of(oldPayload), cleaned.head, cleaned.payload);
    const std::string& blockDigest = digests.block;
    const std::string& payloadDigest = digests.payload;
    const bool conversion = m_options.writing == RecordWriting::Conversion;
    // The suffix keeps a conversion's id apart from the one a replacement with the same old id and
    // block would get.
    const std::string newId =
        recordIdFrom(oldId + "\n" + blockDigest + (conversion ? "\nconversion" : ""));
    if (conversion) {
      fields.set("WARC-Type", "conversion");
      fields.remove("WARC-Concurrent-To");
    }
    fields.set("WARC-Record-ID", newId);
    // The size must be read while cleaned still holds its head and payload; both are moved out at
    // the end.
    fields.set("Content-Length", std::to_string(cleaned.blockSize()));
    fields.set("WARC-Block-Digest", blockDigest);
    fields.set("WARC-Payload-Digest", payloadDigest);
    if (!oldId.empty()) fields.set("WARC-Refers-To", oldId);
    // Only replacements are noted: with conversions the original stays in the archive, and
    // revisits of it still hold. When two records share an old payload digest, the later one's
    // entry wins.
    if (!conversion) {
      if (!oldPayload.empty()) m_payloadDigests[oldPayload] = payloadDigest;
      if (!oldId.empty()) m_recordIds[oldId] = newId;
    }
    return recordPieces(record.version, fields, std::move(cleaned.head),
                        std::move(cleaned.payload));
  }

  // A revisit of a payload this archive cleaned gets the cleaned payload's
  // digest and the id of the record that now holds it.
  std::optional<RecordPieces> updatedRevisit(const WarcRecord& record) {
    if (record.type() != "revisit") return std::nullopt;
    HeaderFields fields = record.fields;
    bool updated = false;
    // A missing field looks up the empty string, which is never a key because cleanedRecord stores
    // non-empty ones only. A revisit placed before its original finds nothing and stays as it was.
    const auto digest = m_payloadDigests.find(field(record, "WARC-Payload-Digest"));
    if (digest != m_payloadDigests.end()) {
      fields.set("WARC-Payload-Digest", digest->second);
      updated = true;
    }
    const auto id = m_recordIds.find(field(record, "WARC-Refers-To"));
    if (id != m_recordIds.end()) {
      fields.set("WARC-Refers-To", id->second);
      updated = true;
    }
    if (!updated) return std::nullopt;
    // The block is copied unchanged, so the Content-Length already in the fields still fits.
    return recordPieces(record.version, fields, {}, std::string(record.block));
  }

  void emit(std::string_view record) {
    if (m_out == nullptr) return;
    if (!m_compressed) {
      m_out->write(record);
      return;
    }
    // The compressor appends to the string, so the last member must be cleared first. Each call
    // writes one member, which keeps a record written anew in a member of its own.
    m_member.clear();
    m_compressor.append(record, m_member);
    m_out->write(m_member);
  }

  void emit(const RecordPieces& record) {
    if (m_out == nullptr) return;
    // Two line breaks end a record and are not counted in its Content-Length.
    constexpr std::string_view kEnd = "\r\n\r\n";
    if (!m_compressed) {
      for (const std::string_view piece :
           {std::string_view(record.header), std::string_view(record.head),
            std::string_view(record.payload), kEnd}) {
        if (!piece.empty()) m_out->write(piece);
      }
      return;
    }
    // A member is compressed from the record whole.
    m_record.clear();
    m_record.append(record.header).append(record.head).append(record.payload).append(kEnd);
    // A string picks the overload for whole records, which compresses it.
    emit(m_record);
  }

  ArchiveReader m_reader;
  bool m_compressed;
  ByteSink* m_out;
  const ArchiveOptions& m_options;
  ArchiveResult m_result;
  std::string m_member;
  std::string m_record;  // a record made whole for its member
  GzipCompressor m_compressor;
  std::unordered_map<std::string, std::string> m_payloadDigests;  // original's -> cleaned
  std::unordered_map<std::string, std::string> m_recordIds;       // original's -> cleaned
};

}  // namespace

ArchiveResult cleanArchive(ByteSource& in, bool compressed, ByteSink* out,
                           const ArchiveOptions& options) {
  return Writer(in, compressed, out, options).run();
}

// The text is part of the warcinfo body, so a change of wording changes that record's id and
// digest. Scripts and comments chosen, line breaks kept, no sealing and replacement give "--remove
// scripts,comments --line-breaks keep --archive-records replace".
std::string optionsText(const ArchiveOptions& options) {
  const RemoveKinds& kinds = options.remove.kinds;
  std::string removed;
  const auto add = [&](bool chosen, const char* name) {
    if (!chosen) return;
    if (!removed.empty()) removed += ',';
    removed += name;
  };
  add(kinds.scripts, "scripts");
  add(kinds.iframes, "iframes");
  add(kinds.comments, "comments");
  std::string text = "--remove " + (removed.empty() ? std::string("none") : removed) +
                     " --line-breaks " +
                     (options.remove.lineBreaks == LineBreakMode::Keep ? "keep" : "crlf");
  // Without sealing, unwrapNoscript is not named even when it is set.
  if (options.seal.level != Sealing::None) {
    text += options.seal.level == Sealing::Offline ? " --offline" : " --seal";
    if (options.seal.unwrapNoscript) text += " --unwrap-noscript";
  }
  return text + " --archive-records " +
         (options.writing == RecordWriting::Replace ? "replace" : "conversion");
}

}  // namespace quillmere
