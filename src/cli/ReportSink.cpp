#include "cli/ReportSink.h"

#include "cli/ShownName.h"

#include "cli/JsonSink.h"
#include "cli/ListSink.h"
#include "cli/TextSink.h"

namespace quillmere::cli {

void ReportSink::pageFailed(const PageFailure& failure) {
  const PageFailure shown = names_.failure(failure);
  if (!failure.isFailure) {
    // A FIFO among the files to copy is a note, as cp -r without -R copies
    // none; other entries of a folder that are no pages are not part of the run.
    if (failure.kind == FailureKind::Special) {
      endGroup();
      console_.Error(shown.Describe());
    }
    return;
  }
  tell(shown);
  if (failure.passedOver()) {
    missing(shown.page, shown.Describe());
    return;
  }
  std::string& errors = errors_[failure.position];
  if (!errors.empty()) errors += "; ";
  errors += shown.Describe();
}

void ReportSink::pageDone(const PageReport& report) {
  // Records of an archive left as they were though they are pages.
  for (const std::string& note : report.notes) {
    endGroup();
    console_.Error(ShownName(names_.entry(report.position)) + ": " + note);
  }
  std::string errors;
  if (const auto found = errors_.find(report.position); found != errors_.end()) {
    errors = std::move(found->second);
    errors_.erase(found);
  }
  // Left alone by --update: only the summary counts it, as cp -u -v names none.
  if (report.outcome != PageOutcome::UpToDate) {
    entry(report, names_.entry(report.position),
          report.output.empty() ? std::string() : names_.output(report.position, report.output),
          errors);
  }
  console_.Progress(static_cast<std::int64_t>(report.position),
                    static_cast<std::int64_t>(report.listSize));
}

void ReportSink::folderUnread(const std::string& folder, const std::string& reason) {
  endGroup();
  const std::string text = DescribeUnreadFolder(folder, reason);
  console_.Error(text);
  unreadFolder(folder, text);
}

void ReportSink::clash(const PageFailure& failure, const std::string& hint) {
  console_.Error(names_.failure(failure).Describe() + hint);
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
  if (shared && group_ && group_->failure.kind == shown.kind &&
      group_->failure.path == shown.path) {
    ++(shown.copy ? group_->files : group_->pages);
    return;
  }
  endGroup();
  if (!shared) {
    console_.Error(shown.Describe());
    return;
  }
  group_ = FailureGroup{shown, shown.copy ? 0u : 1u, shown.copy ? 1u : 0u};
}

void ReportSink::endGroup() {
  if (!group_) return;
  console_.Error(group_->failure.DescribeShared(group_->pages, group_->files));
  group_.reset();
}

std::unique_ptr<ReportSink> MakeReportSink(const Options& options, EntryNames names,
                                           Console& console, const std::atomic<bool>& interrupt) {
  if (options.json)
    return std::make_unique<JsonSink>(options, std::move(names), console, interrupt);
  if (options.list)
    return std::make_unique<ListSink>(options, std::move(names), console, interrupt);
  return std::make_unique<TextSink>(options, std::move(names), console, interrupt);
}

}  // namespace quillmere::cli
