#include "cli/TextSink.h"

#include "cli/RemoveOption.h"
#include "cli/ShownName.h"

namespace quillmere::cli {

namespace {

std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "would remove 2 scripts, 0 inline frames, 0 comments", of the kinds chosen.
std::string wouldRemoveText(const RemoveKinds& kinds, const BlockCounts& removed) {
  std::string counts;
  const auto add = [&](bool chosen, std::int64_t n, const char* one, const char* many) {
    if (!chosen) return;
    if (!counts.empty()) counts += ", ";
    counts += plural(static_cast<std::size_t>(n), one, many);
  };
  add(kinds.scripts, removed.scripts, "script", "scripts");
  add(kinds.iframes, removed.iframes, "inline frame", "inline frames");
  add(kinds.comments, removed.comments, "comment", "comments");
  return "would remove " + counts;
}

// "records: 120 read, 30 cleaned, 1 revisit updated, 89 kept"
std::string recordsText(const RecordCounts& records) {
  return "records: " + std::to_string(records.read) + " read, " + std::to_string(records.cleaned) +
         " cleaned, " + plural(records.updated, "revisit updated", "revisits updated") + ", " +
         std::to_string(records.kept()) + " kept";
}

// "sealed: 2 handlers, 1 script URL, 0 tags, 0 plug-ins, 1 policy written",
// with the noscript blocks unwrapped when that was asked for.
std::string sealedText(const Options& options, const SealCounts& sealed) {
  const auto count = [](std::int64_t n, const char* one, const char* many) {
    return plural(static_cast<std::size_t>(n), one, many);
  };
  std::string text = std::string(options.dryRun ? "would seal: " : "sealed: ") +
                     count(sealed.handlers, "handler", "handlers") + ", " +
                     count(sealed.scriptUrls, "script URL", "script URLs") + ", " +
                     count(sealed.tags, "tag", "tags") + ", " +
                     count(sealed.plugins, "plug-in", "plug-ins") + ", ";
  if (options.seal.unwrapNoscript) {
    text += count(sealed.unwrapped, "noscript unwrapped", "noscripts unwrapped") + ", ";
  }
  return text + count(sealed.policies, "policy written", "policies written");
}

}  // namespace

// "a.htm -> out/a.htm: Script removed: 1; ...", as cp -v names both files;
// a page cleaned in place is named once.
void TextSink::entry(const PageReport& report, const std::string& name, const std::string& output,
                     const std::string& errors) {
  (void)errors;  // on standard error already
  if (!m_options.verbose || report.outcome == PageOutcome::Failed) return;
  std::string line = shownName(name);
  if (m_options.output && !output.empty()) line += " -> " + shownName(output);
  if (report.copy) {
    if (m_options.dryRun) line += ": would be copied";
  } else {
    line += ": " + (m_options.dryRun ? wouldRemoveText(m_options.kinds, report.removed)
                                     : resultText(m_options.kinds, report.removed));
    if (report.archive) line += "; " + recordsText(report.records);
    line += sealedPart(report.sealing);
  }
  // Under the archive's line, one for each record cleaned.
  for (const CleanedRecord& record : report.cleanedRecords) {
    line += "\n  " + shownName(record.uri) + " (byte " + std::to_string(record.offset) + "): " +
            (m_options.dryRun ? wouldRemoveText(m_options.kinds, record.removed)
                              : resultText(m_options.kinds, record.removed)) +
            sealedPart(record.sealed);
  }
  m_console.out(line + "\n");
}

// "3 pages: 2 cleaned, 1 unchanged, 0 failed; Script removed: 2; ..." and in
// a dry run "... 2 would be cleaned ...; would remove 2 scripts, ...", with
// the other files copied, the entries passed over and the folders not read
// where there were any.
void TextSink::summary(const RunSummary& summary) {
  if (m_options.quiet) return;
  std::string text = plural(summary.pages(), "page", "pages") + ": " +
                     std::to_string(summary.cleaned) +
                     (m_options.dryRun ? " would be cleaned, " : " cleaned, ") +
                     std::to_string(summary.unchanged) + " unchanged, " +
                     std::to_string(summary.failed) + " failed; ";
  if (summary.copied + summary.notCopied > 0) {
    text += plural(summary.copied, "other file", "other files") +
            (m_options.dryRun ? " would be copied" : " copied");
    if (summary.notCopied > 0) text += ", " + std::to_string(summary.notCopied) + " not copied";
    text += "; ";
  }
  if (summary.passedOver > 0) text += std::to_string(summary.passedOver) + " passed over; ";
  if (summary.archives > 0) {
    text += plural(summary.archives, "archive", "archives") + ", " + recordsText(summary.records) +
            "; ";
  }
  if (summary.foldersUnread > 0) {
    text += plural(summary.foldersUnread, "folder", "folders") + " not read; ";
  }
  text += m_options.dryRun ? wouldRemoveText(m_options.kinds, summary.removed)
                           : resultText(m_options.kinds, summary.removed);
  m_console.out(text + sealedPart(summary.sealed) + "\n");
}

// "; sealed: ..." when the run seals, else nothing.
std::string TextSink::sealedPart(const SealCounts& sealed) const {
  if (m_options.seal.level == Sealing::None) return {};
  return "; " + sealedText(m_options, sealed);
}

}  // namespace quillmere::cli
