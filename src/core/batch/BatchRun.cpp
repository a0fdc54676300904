#include "core/batch/BatchRun.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <new>

#include "core/batch/AtomicFile.h"
#include "core/batch/FileDescriptor.h"
#include "core/batch/FileError.h"
#include "core/batch/OrderedRunner.h"
#include "core/batch/PageBuffers.h"
#include "core/batch/PageFile.h"
#include "core/batch/PagePlan.h"
#include "core/batch/RunOptionsError.h"
#include "core/seal/SealedCleaning.h"

namespace quillmere {

namespace {

std::string CurrentFolder() {
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? std::string("/") : cwd.string();
}

// The steps of one run for the ordered runner: prepare makes the output
// folder, work reads, cleans and writes the page, finish tells the sink.
class PageSteps : public OrderedRunner::Steps {
 public:
  PageSteps(const RunOptions& options, const std::vector<std::string>& pages,
            const std::vector<PlannedPage>& plan, RunSink& sink)
      : options_(options), pages_(pages), plan_(plan), sink_(sink), slots_(pages.size()) {}

  OrderedRunner::Prepared prepare(std::size_t index) override {
    Slot& slot = slots_[index];
    const PlannedPage& page = plan_[index];
    slot.reachedAfterHalt = halted_.load(std::memory_order_relaxed);
    if (!page.cleanable() || page.upToDate) return {false, 0, {}};
    const bool makesFolder = !page.writesSource && !options_.dryRun;
    if (makesFolder && page.folder != lastFolder_) {
      // Pages of one folder come in a row; the folder is made once for them.
      lastFolder_ = page.folder;
      lastFolderError_ = MakeFolders(page.folder);
      if (lastFolderError_) lastFolderNotMade_ = FirstMissingFolder(page.folder);
    }
    if (makesFolder && lastFolderError_) {
      // Named by the folder that failed, so that the pages of all the
      // folders below it tell one and the same failure.
      slot.failures.push_back(
          failure(FailureKind::Folder, index, lastFolderNotMade_, lastFolderError_));
      return {false, 0, {}};
    }
    slot.work = true;
    return {true, page.size, page.after};
  }

  OrderedRunner::Gate gate() override {
    switch (sink_.nextStep()) {
      case RunRequest::Continue:
        return OrderedRunner::Gate::Open;
      case RunRequest::Skip:
        halted_ = true;
        return OrderedRunner::Gate::Closed;
      case RunRequest::Stop:
        halted_ = true;
        return OrderedRunner::Gate::End;
    }
    return OrderedRunner::Gate::End;
  }

  void work(std::size_t index) override {
    Slot& slot = slots_[index];
    const PlannedPage& page = plan_[index];
    if (page.copyOnly) {
      copy(index);
      return;
    }
    // The source as it was before it is read: what -p and backups keep.
    struct stat source;
    const bool keepsSource = options_.preserve || options_.backups != BackupControl::None;
    if (keepsSource && ::stat(page.source.c_str(), &source) != 0) {
      slot.failures.push_back(failure(FailureKind::Read, index, page.source, LastError()));
      return;
    }
    PageBuffers::Lease buffer(buffers_);
    std::string& text = buffer.text();
    if (const std::error_code error = ReadPageFile(page.source, text)) {
      slot.failures.push_back(failure(FailureKind::Read, index, page.source, error));
      return;
    }
    const bool backs =
        page.writesSource && options_.backups != BackupControl::None && !options_.dryRun;
    std::string original;
    SealCounts sealed;
    try {
      if (backs) original = text;
      slot.removed = CleanAndSealPage(text, options_.remove, options_.seal, &sealed);
      slot.sealed = sealed.Changed();
    } catch (const std::bad_alloc&) {
      slot.failures.push_back(failure(FailureKind::Read, index, page.source,
                                      std::make_error_code(std::errc::not_enough_memory)));
      return;
    }
    if (options_.dryRun) {
      slot.outcome = PageOutcome::Counted;
      return;
    }
    // An unchanged source is never rewritten; a page bound for another file
    // is always written, so the destination holds the whole cleaned set.
    if (page.writesSource && slot.removed.Total() == 0 && !slot.sealed) {
      slot.outcome = PageOutcome::Unchanged;
      return;
    }
    if (backs) {
      // The whole original is on disk under the backup name before the page
      // is touched; without it the page stays as it was.
      WriteRules backupRules;
      backupRules.followLinks = false;
      backupRules.like = &source;
      backupRules.keepTimes = true;
      const std::string backup = BackupName(page.output, options_.backups, options_.backupSuffix);
      if (const std::error_code error = AtomicFile::write(backup, original, backupRules)) {
        slot.failures.push_back(failure(FailureKind::Backup, index, backup, error));
        return;
      }
    }
    WriteRules rules;
    rules.followLinks = page.writesSource;
    if (options_.preserve) {
      rules.like = &source;
      rules.keepTimes = true;
    }
    if (const std::error_code error = AtomicFile::write(page.output, text, rules)) {
      const FailureKind kind =
          error == FileError::OutputIsLink ? FailureKind::OutputIsLink : FailureKind::Write;
      slot.failures.push_back(failure(kind, index, page.output, error));
      return;
    }
    slot.outcome = PageOutcome::Written;
  }

  void finish(std::size_t index, bool worked) override {
    Slot& slot = slots_[index];
    const PlannedPage& page = plan_[index];
    // After Stop or Skip only the pages already under way are told.
    if (slot.work ? !worked : slot.reachedAfterHalt) return;
    if (page.failure) {
      PageFailure told = *page.failure;
      told.position = index + 1;
      told.copy = page.copyOnly;
      if (told.passedOver()) {
        // A page the user named is missed; what a folder held that is no
        // file to clean or copy is left alone on purpose.
        told.isFailure = !page.searched && told.kind != FailureKind::Special;
        ++(told.isFailure ? summary_.failed : summary_.passedOver);
        sink_.pageFailed(told);
        return;
      }
      sink_.pageFailed(told);
    } else if (page.output.empty()) {
      return;  // outside the source root
    }
    for (PageFailure& failure : slot.failures) {
      failure.position = index + 1;
      failure.copy = page.copyOnly;
      sink_.pageFailed(failure);
    }

    PageReport report;
    report.position = index + 1;
    report.listSize = pages_.size();
    report.page = pages_[index];
    report.output = page.output;
    report.copy = page.copyOnly;
    const bool failed = page.failure || !slot.failures.empty();
    if (page.upToDate) {
      report.outcome = PageOutcome::UpToDate;
      ++summary_.passedOver;
    } else if (failed) {
      report.outcome = PageOutcome::Failed;
      ++(page.copyOnly ? summary_.notCopied : summary_.failed);
    } else if (page.copyOnly) {
      report.outcome = PageOutcome::Copied;
      ++summary_.copied;
    } else {
      report.outcome = slot.outcome;
      report.removed = slot.removed;
      report.sealed = slot.sealed;
      summary_.removed += slot.removed;
      ++(report.changed() ? summary_.cleaned : summary_.unchanged);
    }
    report.soFar = summary_;
    sink_.pageDone(report);
  }

  RunSummary& summary() { return summary_; }

 private:
  // A file that is not a page goes to the destination as it is; a symbolic
  // link stays a link to the same place, as `cp -r` copies it.
  void copy(std::size_t index) {
    Slot& slot = slots_[index];
    const PlannedPage& page = plan_[index];
    slot.outcome = PageOutcome::Copied;
    if (options_.dryRun) return;
    std::error_code error;
    FailureKind kind = FailureKind::Write;
    if (page.sourceIsLink) {
      std::string target(4096, '\0');
      const ssize_t n = ::readlink(page.source.c_str(), target.data(), target.size());
      if (n < 0 || static_cast<std::size_t>(n) == target.size()) {
        slot.failures.push_back(
            failure(FailureKind::Read, index, page.source,
                    n < 0 ? LastError() : std::make_error_code(std::errc::filename_too_long)));
        return;
      }
      target.resize(static_cast<std::size_t>(n));
      error = AtomicFile::writeLink(page.output, target);
    } else {
      struct stat source;
      PageBuffers::Lease buffer(buffers_);
      std::string& bytes = buffer.text();
      if (::stat(page.source.c_str(), &source) != 0) {
        error = LastError();
      } else {
        error = ReadPageFile(page.source, bytes);
      }
      if (error) {
        slot.failures.push_back(failure(FailureKind::Read, index, page.source, error));
        return;
      }
      WriteRules rules;
      rules.followLinks = false;
      if (options_.preserve) {
        rules.like = &source;
        rules.keepTimes = true;
      }
      error = AtomicFile::write(page.output, bytes, rules);
      if (error == FileError::OutputIsLink) kind = FailureKind::OutputIsLink;
    }
    if (error) slot.failures.push_back(failure(kind, index, page.output, error));
  }

  // What became of one page; written by work on any thread, read by finish
  // once the runner has handed it over.
  struct Slot {
    bool reachedAfterHalt = false;
    bool work = false;  // prepare found it to be cleaned
    PageOutcome outcome = PageOutcome::Failed;
    BlockCounts removed;
    bool sealed = false;  // sealing changed the page
    std::vector<PageFailure> failures;
  };

  PageFailure failure(FailureKind kind, std::size_t index, const std::string& path,
                      std::error_code error) const {
    PageFailure f;
    f.kind = kind;
    f.page = pages_[index];
    f.path = path;
    f.error = error;
    return f;
  }

  const RunOptions& options_;
  const std::vector<std::string>& pages_;
  const std::vector<PlannedPage>& plan_;
  RunSink& sink_;
  std::vector<Slot> slots_;
  std::atomic<bool> halted_{false};
  PageBuffers buffers_;
  std::string lastFolder_;  // the output folder made last
  std::error_code lastFolderError_;
  std::string lastFolderNotMade_;  // the folder of lastFolder_ that failed
  RunSummary summary_;
};

}  // namespace

BatchRun::BatchRun(RunDescription description) : description_(std::move(description)) {
  if (const std::optional<OptionsProblem> problem = CheckOptions(description_.options)) {
    throw InvalidRunOptions(*problem);
  }
}

BatchRun::BatchRun(RunOptions options)
    : BatchRun([&options] {
        RunDescription description;
        description.options = std::move(options);
        return description;
      }()) {}

RunPlan BatchRun::plan(const SearchHooks& hooks) const {
  RunEntries entries = CollectEntries(description_, hooks);
  RunPlan planned = plan(entries.names, entries.origins);
  planned.entries_ = std::move(entries);
  return planned;
}

RunPlan BatchRun::plan(const std::vector<std::string>& pages) const {
  return plan(pages, EntryOrigins{});
}

RunPlan BatchRun::plan(const std::vector<std::string>& pages, const EntryOrigins& origins) const {
  RunPlan plan;
  plan.pages_ = pages;
  plan.planned_ = PlanPages(pages, options(), CurrentFolder(), origins);
  return plan;
}

RunSummary BatchRun::run(const RunPlan& plan, RunSink& sink) const {
  PageSteps steps(options(), plan.pages_, plan.planned_, sink);
  OrderedRunner runner(options().jobs);
  const bool walkedToTheEnd = runner.run(plan.pages_.size(), steps);
  RunSummary summary = steps.summary();
  summary.stopped = !walkedToTheEnd;
  summary.jobs = runner.jobsUsed();
  return summary;
}

}  // namespace quillmere
