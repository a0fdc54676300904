#include "cli/ReportSink.h"

#include "cli/ShownName.h"

#include "cli/JsonSink.h"
#include "cli/ListSink.h"
#include "cli/TextSink.h"

namespace quillmere::cli {

void ReportSink::pageFailed(const PageFailure& failure) {
  const PageFailure shown = m_names.failure(failure);
  if (!failure.isFailure) {
    // A FIFO among the files to copy is a note, as cp -r without -R copies
    // none; other entries of a folder that are no pages are not part of the run.
    if (failure.kind == FailureKind::Special) {
      endGroup();
      m_console.error(shown.describe());
    }
    return;
  }
  tell(shown);
  if (failure.passedOver()) {
    missing(shown.page, shown.describe());
    return;
  }
  std::string& errors = m_errors[failure.position];
  if (!errors.empty()) errors += "; ";
  errors += shown.describe();
}

void ReportSink::pageDone(const PageReport& report) {
  // Records of an archive left as they were though they are pages.
  for (const std::string& note : report.notes) {
    endGroup();
    m_console.error(shownName(m_names.entry(report.position)) + ": " + note);
  }
  std::string errors;
  if (const auto found = m_errors.find(report.position); found != m_errors.end()) {
    errors = std::move(found->second);
    m_errors.erase(found);
  }
  // Left alone by --update: only the summary counts it, as cp -u -v names none.
  if (report.outcome != PageOutcome::UpToDate) {
    entry(report, m_names.entry(report.position),
          report.output.empty() ? std::string() : m_names.output(report.position, report.output),
          errors);
  }
  m_console.progress(static_cast<std::int64_t>(report.position),
                     static_cast<std::int64_t>(report.listSize));
}

void ReportSink::folderUnread(const std::string& folder, const std::string& reason) {
  endGroup();
  const std::string text = describeUnreadFolder(folder, reason);
  m_console.error(text);
  unreadFolder(folder, text);
}

void ReportSink::clash(const PageFailure& failure, const std::string& hint) {
  m_console.error(m_names.failure(failure).describe() + hint);
}

void ReportSink::finish(const RunSummary& summary, bool withTotals) {
  endGroup();
  if (withTotals) this->summary(summary);
}

void ReportSink::tell(const PageFailure& shown) {
  const bool shared =
      shown.kind == FailureKind::Folder || shown.kind == FailureKind::OutsideDestination;
  // The reason may differ with the depth below the folder (a file in its
  // place: EEXIST for it, ENOTDIR below it); the folder is the same.
  if (shared && m_group && m_group->failure.kind == shown.kind &&
      m_group->failure.path == shown.path) {
    ++(shown.copy ? m_group->files : m_group->pages);
    return;
  }
  endGroup();
  if (!shared) {
    m_console.error(shown.describe());
    return;
  }
  m_group = FailureGroup{shown, shown.copy ? 0u : 1u, shown.copy ? 1u : 0u};
}

void ReportSink::endGroup() {
  if (!m_group) return;
  m_console.error(m_group->failure.describeShared(m_group->pages, m_group->files));
  m_group.reset();
}

std::unique_ptr<ReportSink> makeReportSink(const Options& options, EntryNames names,
                                           Console& console, const std::atomic<bool>& interrupt) {
  if (options.json)
    return std::make_unique<JsonSink>(options, std::move(names), console, interrupt);
  if (options.list)
    return std::make_unique<ListSink>(options, std::move(names), console, interrupt);
  return std::make_unique<TextSink>(options, std::move(names), console, interrupt);
}

}  // namespace quillmere::cli
