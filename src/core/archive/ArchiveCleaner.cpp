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

std::string Field(const WarcRecord& record, std::string_view name) {
  const std::string* value = record.fields.find(name);
  return value != nullptr ? *value : std::string();
}

// The record's target as people read it: some writers put it in <>.
std::string TargetOf(const WarcRecord& record) {
  std::string uri = Field(record, "WARC-Target-URI");
  if (uri.size() >= 2 && uri.front() == '<' && uri.back() == '>')
    uri = uri.substr(1, uri.size() - 2);
  return uri;
}

std::string RecordBytes(std::string_view version, const HeaderFields& fields,
                        std::string_view block) {
  std::string bytes(version);
  bytes += "\r\n";
  bytes += fields.text("\r\n");
  bytes += "\r\n";
  bytes += block;
  bytes += "\r\n\r\n";
  return bytes;
}

class Writer {
 public:
  Writer(ByteSource& in, bool compressed, ByteSink* out, const ArchiveOptions& options)
      : reader_(in, compressed),
        compressed_(compressed),
        out_(out),
        options_(options),
        compressor_(options.gzipLevel) {}

  ArchiveResult run() {
    ArchiveUnit unit;
    bool first = true;
    while (reader_.next(unit)) {
      if (first && !unit.records.empty()) {
        writeInfo(unit.records.front());
        first = false;
      }
      writeUnit(unit);
    }
    if (first) writeInfo(std::nullopt);
    return std::move(result_);
  }

 private:
  // The first record written: what made the archive, with the date of the
  // capture's first record so that the same input always gives the same bytes.
  void writeInfo(const std::optional<WarcRecord>& firstRecord) {
    const std::string version = firstRecord ? std::string(firstRecord->version) : "WARC/1.0";
    const std::string date = firstRecord ? Field(*firstRecord, "WARC-Date") : std::string();
    std::string body = "software: Quillmere/" QUILLMERE_VERSION "\r\n";
    body += "format: WARC File Format " + version.substr(5) + "\r\n";
    body += "description: web pages cleaned of scripts, inline frames and comments\r\n";
    body += "quillmere-options: " + OptionsText(options_) + "\r\n";
    HeaderFields fields;
    fields.set("WARC-Type", "warcinfo");
    fields.set("WARC-Date", date.empty() ? options_.fallbackDate : date);
    if (!options_.fileName.empty()) fields.set("WARC-Filename", options_.fileName);
    fields.set(
        "WARC-Record-ID",
        RecordIdFrom("warcinfo\n" + options_.fileName + "\n" +
                     (firstRecord ? Field(*firstRecord, "WARC-Record-ID") : "") + "\n" + body));
    fields.set("Content-Type", "application/warc-fields");
    fields.set("WARC-Block-Digest", DigestOf(DigestForm{}, body));
    fields.set("Content-Length", std::to_string(body.size()));
    emit(RecordBytes(version, fields, body));
  }

  void writeUnit(const ArchiveUnit& unit) {
    std::vector<std::optional<std::string>> replaced(unit.records.size());
    std::vector<std::string> conversions;
    bool changed = false;
    for (std::size_t i = 0; i < unit.records.size(); ++i) {
      const WarcRecord& record = unit.records[i];
      ++result_.records.read;
      if (std::optional<std::string> revisit = updatedRevisit(record)) {
        ++result_.records.updated;
        replaced[i] = std::move(revisit);
        changed = true;
        continue;
      }
      CleanedBlock cleaned =
          CleanRecordBlock(record, options_.remove, options_.seal, options_.decodedLimit);
      if (cleaned.verdict == CleanedBlock::Verdict::Kept) {
        result_.notes.push_back("byte " + std::to_string(record.offset) + ": " +
                                Field(record, "WARC-Target-URI") +
                                ": left as it was: " + cleaned.note);
      }
      if (cleaned.verdict != CleanedBlock::Verdict::Cleaned) continue;
      ++result_.records.cleaned;
      result_.removed += cleaned.removed;
      if (options_.listCleaned) {
        result_.cleaned.push_back({record.offset, TargetOf(record), cleaned.removed});
      }
      std::string bytes = cleanedRecord(record, cleaned);
      if (options_.writing == RecordWriting::Conversion) {
        conversions.push_back(std::move(bytes));
      } else {
        replaced[i] = std::move(bytes);
        changed = true;
      }
    }
    if (out_ == nullptr) return;
    if (!changed) {
      out_->write(unit.raw);
    } else {
      for (std::size_t i = 0; i < unit.records.size(); ++i) {
        emit(replaced[i] ? std::string_view(*replaced[i]) : unit.records[i].whole);
      }
    }
    for (const std::string& conversion : conversions) emit(conversion);
  }

  // The record of a cleaned block: the same header fields in the same order,
  // but for its id, length and digests, and the record it came from.
  std::string cleanedRecord(const WarcRecord& record, const CleanedBlock& cleaned) {
    HeaderFields fields = record.fields;
    const std::string oldId = Field(record, "WARC-Record-ID");
    const std::string oldPayload = Field(record, "WARC-Payload-Digest");
    const std::string_view payload = std::string_view(cleaned.block).substr(cleaned.payloadAt);
    const std::string blockDigest =
        DigestOf(DigestForm::Of(Field(record, "WARC-Block-Digest")), cleaned.block);
    const std::string payloadDigest = DigestOf(DigestForm::Of(oldPayload), payload);
    const bool conversion = options_.writing == RecordWriting::Conversion;
    const std::string newId =
        RecordIdFrom(oldId + "\n" + blockDigest + (conversion ? "\nconversion" : ""));
    if (conversion) {
      fields.set("WARC-Type", "conversion");
      fields.remove("WARC-Concurrent-To");
    }
    fields.set("WARC-Record-ID", newId);
    fields.set("Content-Length", std::to_string(cleaned.block.size()));
    fields.set("WARC-Block-Digest", blockDigest);
    fields.set("WARC-Payload-Digest", payloadDigest);
    if (!oldId.empty()) fields.set("WARC-Refers-To", oldId);
    if (!conversion) {
      if (!oldPayload.empty()) payloadDigests_[oldPayload] = payloadDigest;
      if (!oldId.empty()) recordIds_[oldId] = newId;
    }
    return RecordBytes(record.version, fields, cleaned.block);
  }

  // A revisit of a payload this archive cleaned gets the cleaned payload's
  // digest and the id of the record that now holds it.
  std::optional<std::string> updatedRevisit(const WarcRecord& record) {
    if (record.type() != "revisit") return std::nullopt;
    HeaderFields fields = record.fields;
    bool updated = false;
    const auto digest = payloadDigests_.find(Field(record, "WARC-Payload-Digest"));
    if (digest != payloadDigests_.end()) {
      fields.set("WARC-Payload-Digest", digest->second);
      updated = true;
    }
    const auto id = recordIds_.find(Field(record, "WARC-Refers-To"));
    if (id != recordIds_.end()) {
      fields.set("WARC-Refers-To", id->second);
      updated = true;
    }
    if (!updated) return std::nullopt;
    return RecordBytes(record.version, fields, record.block);
  }

  void emit(std::string_view record) {
    if (out_ == nullptr) return;
    if (!compressed_) {
      out_->write(record);
      return;
    }
    member_.clear();
    compressor_.append(record, member_);
    out_->write(member_);
  }

  ArchiveReader reader_;
  bool compressed_;
  ByteSink* out_;
  const ArchiveOptions& options_;
  ArchiveResult result_;
  std::string member_;
  GzipCompressor compressor_;
  std::unordered_map<std::string, std::string> payloadDigests_;  // original's -> cleaned
  std::unordered_map<std::string, std::string> recordIds_;       // original's -> cleaned
};

}  // namespace

ArchiveResult CleanArchive(ByteSource& in, bool compressed, ByteSink* out,
                           const ArchiveOptions& options) {
  return Writer(in, compressed, out, options).run();
}

std::string OptionsText(const ArchiveOptions& options) {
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
  if (options.seal.level != Sealing::None) {
    text += options.seal.level == Sealing::Offline ? " --offline" : " --seal";
    if (options.seal.unwrapNoscript) text += " --unwrap-noscript";
  }
  return text + " --archive-records " +
         (options.writing == RecordWriting::Replace ? "replace" : "conversion");
}

}  // namespace quillmere
