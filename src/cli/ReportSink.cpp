#include "cli/ReportSink.h"

#include "cli/JsonText.h"
#include "cli/RemoveOption.h"
#include "cli/ShownName.h"

namespace quillmere::cli {

namespace {

// A name as a JSON member; one that is not UTF-8 also gives its bytes.
void AppendName(std::string& out, const char* key, const std::string& name) {
  out += '"';
  out += key;
  out += "\":";
  if (name.empty()) {
    out += "null";
    return;
  }
  if (AppendJsonString(out, name)) {
    out += ",\"";
    out += key;
    out += "_base64\":\"" + Base64(name) + '"';
  }
}

}  // namespace

std::string JsonCounts(const RemoveKinds& kinds, const BlockCounts& counts) {
  std::string text = "{";
  const auto add = [&](bool chosen, const char* name, std::int64_t count) {
    if (!chosen) return;
    if (text.size() > 1) text += ',';
    text += '"' + std::string(name) + "\":" + std::to_string(count);
  };
  add(kinds.scripts, "scripts", counts.scripts);
  add(kinds.iframes, "iframes", counts.iframes);
  add(kinds.comments, "comments", counts.comments);
  return text + "}";
}

std::string JsonRecords(const RecordCounts& records) {
  return "{\"read\":" + std::to_string(records.read) +
         ",\"cleaned\":" + std::to_string(records.cleaned) +
         ",\"updated\":" + std::to_string(records.updated) +
         ",\"kept\":" + std::to_string(records.kept()) + "}";
}

void ReportSink::pageFailed(const PageFailure& failure) {
  const bool fromSearch = failure.position > 0 && failure.position <= searched_.size() &&
                          searched_[failure.position - 1];
  if (failure.kind == FailureKind::Special) {
    console_.Error(failure.Describe());  // a note, not a failure: cp -r without -R copies none
    return;
  }
  // A folder's entries that are not pages are simply not part of the run.
  if (fromSearch && failure.passedOver()) return;
  failed_ = true;
  console_.Error(failure.Describe());
  if (failure.passedOver()) {
    // A page named that is not there: no report follows.
    ++tally_.failed;
    if (options_.json) {
      PageReport missing;
      missing.page = failure.page;
      printJson(missing, false, failure.Describe());
    }
    return;
  }
  std::string& error = errors_[failure.position];
  if (!error.empty()) error += "; ";
  error += failure.Describe();
}

void ReportSink::pageDone(const PageReport& report) {
  const bool changed = report.counted() && report.removed.Total() > 0;
  if (!report.counted()) {
    ++tally_.failed;
  } else {
    ++(changed ? tally_.cleaned : tally_.unchanged);
    tally_.removed += report.removed;
    if (report.archive) {
      ++tally_.archives;
      tally_.records += report.records;
    }
  }
  for (const std::string& note : report.notes) console_.Error(report.page + ": " + note);
  if (options_.json) {
    const auto error = errors_.find(report.position);
    printJson(report, changed, error != errors_.end() ? error->second : std::string());
    if (error != errors_.end()) errors_.erase(error);
  } else if (options_.list) {
    if (changed) {
      console_.Out(options_.nulSeparated ? report.page + '\0' : ShownName(report.page) + "\n");
    }
  } else if (options_.verbose && report.counted()) {
    std::string line = ShownName(report.page) + ": " + ResultText(options_.kinds, report.removed);
    if (report.archive) {
      line += "; records: " + std::to_string(report.records.read) + " read, " +
              std::to_string(report.records.cleaned) + " cleaned, " +
              std::to_string(report.records.kept()) + " kept";
    }
    console_.Out(line + "\n");
  }
  errors_.erase(report.position);
  console_.Progress(static_cast<std::int64_t>(report.position),
                    static_cast<std::int64_t>(report.listSize));
}

void ReportSink::printJson(const PageReport& report, bool changed, const std::string& error) {
  std::string line = report.archive ? "{\"type\":\"archive\"," : "{\"type\":\"page\",";
  AppendName(line, "name", report.page);
  line += ',';
  AppendName(line, "output", report.output);
  line += ",\"removed\":" + JsonCounts(options_.kinds, report.removed);
  if (report.archive) {
    line += ",\"records\":" + JsonRecords(report.records) + ",\"notes\":[";
    for (std::size_t i = 0; i < report.notes.size(); ++i) {
      if (i > 0) line += ',';
      AppendJsonString(line, report.notes[i]);
    }
    line += ']';
  }
  line += changed ? ",\"changed\":true" : ",\"changed\":false";
  line += ",\"error\":";
  if (error.empty()) {
    line += "null";
  } else {
    AppendJsonString(line, error);
  }
  console_.Out(line + "}\n");
}

}  // namespace quillmere::cli
