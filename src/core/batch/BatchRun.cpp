#include "core/batch/BatchRun.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <new>
#include <string_view>

#include "core/archive/ArchiveName.h"
#include "core/batch/ArchiveFile.h"
#include "core/batch/AtomicFile.h"
#include "core/batch/ByteBudget.h"
#include "core/batch/FileDescriptor.h"
#include "core/batch/FileError.h"
#include "core/batch/FileIdentity.h"
#include "core/batch/OrderedRunner.h"
#include "core/batch/OutputFolders.h"
#include "core/batch/PageBuffers.h"
#include "core/batch/PageFile.h"
#include "core/batch/PageHold.h"
#include "core/batch/PagePlan.h"
#include "core/batch/PathAt.h"
#include "core/batch/PathRules.h"
#include "core/batch/RunOptionsError.h"
#include "core/seal/SealedCleaning.h"
#include "core/text/Utf16Page.h"

namespace quillmere {

namespace {

std::string currentFolder() {
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? std::string("/") : cwd.string();
}

// Whether path names a file right in folder (with or without its last '/').
bool inFolder(const std::string& path, std::string_view folder) {
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  const std::size_t at = path.rfind('/');
  return at != std::string::npos && at == folder.size() && path.compare(0, at, folder) == 0;
}

// The steps of one run for the ordered runner: prepare makes the output
// folder, work reads, cleans and writes the page, finish tells the sink.
class PageSteps : public OrderedRunner::Steps {
 public:
  PageSteps(const RunOptions& options, const std::vector<std::string>& pages,
            const std::vector<PlannedPage>& plan, RunSink& sink)
      : m_options(options),
        m_pages(pages),
        m_plan(plan),
        m_sink(sink),
        m_slots(pages.size()),
        m_budget(options.bytesInFlight),
        m_folders(absolutePath(options.destinationFolder, currentFolder()), options.preserve) {}

  OrderedRunner::Prepared prepare(std::size_t index) override {
    Slot& slot = m_slots[index];
    const PlannedPage& page = m_plan[index];
    slot.reachedAfterHalt = m_halted.load(std::memory_order_relaxed);
    if (!page.cleanable() || page.upToDate) return {false, 0, {}};
    const bool makesFolder = !page.writesSource && !m_options.dryRun;
    if (makesFolder && page.folder != m_lastFolder) {
      // Pages of one folder come in a row; the folder is made once for them.
      m_lastFolder = page.folder;
      m_lastFolderError = m_folders.make(page.folder, extractFilePath(page.source));
      if (m_lastFolderError) m_lastFolderNotMade = firstMissingFolder(page.folder);
      // Opened once for its pages too; where it cannot be, each opens it.
      std::error_code notOpened;
      auto opened = std::make_shared<FileDescriptor>(
          m_lastFolderError ? FileDescriptor() : openFolder(page.folder, O_PATH, notOpened));
      m_lastFolderOpened = opened->get() >= 0 ? std::move(opened) : nullptr;
    }
    if (makesFolder && m_lastFolderError) {
      // Named by the folder that failed, so that the pages of all the
      // folders below it tell one and the same failure.
      slot.failures.push_back(
          failure(FailureKind::Folder, index, m_lastFolderNotMade, m_lastFolderError));
      return {false, 0, {}};
    }
    slot.work = true;
    if (makesFolder && inFolder(page.output, page.folder)) slot.outputFolder = m_lastFolderOpened;
    return {true, page.size, page.after};
  }

  OrderedRunner::Gate gate() override {
    switch (m_sink.nextStep()) {
      case RunRequest::Continue:
        return OrderedRunner::Gate::Open;
      case RunRequest::Skip:
        m_halted = true;
        return OrderedRunner::Gate::Closed;
      case RunRequest::Stop:
        m_halted = true;
        return OrderedRunner::Gate::End;
    }
    return OrderedRunner::Gate::End;
  }

  void work(std::size_t index) override {
    Slot& slot = m_slots[index];
    const PlannedPage& page = m_plan[index];
    // What the page will hold of memory: its buffer, and a backup's copy.
    // An archive streams its records and backs up by a link: it holds far
    // less than its size, and archives larger than the budget still run
    // side by side.
    const bool archive = !page.copyOnly && isArchiveName(page.source);
    const bool backs = !archive && page.writesSource && m_options.backups != BackupControl::None &&
                       !m_options.dryRun;
    const std::uint64_t room =
        archive ? std::min<std::uint64_t>(pageRoom(static_cast<std::size_t>(page.size)),
                                          m_options.archiveRoom)
                : pageRoom(static_cast<std::size_t>(page.size));
    const ByteBudget::Hold hold(m_budget, backs ? room + page.size : room);
    if (page.copyOnly) {
      copy(index);
      return;
    }
    if (archive) {
      holdPage(page.source);
      cleanArchive(index);
      return;
    }
    // The file read: what -p and backups keep, and what a source must still
    // be when its cleaned copy replaces it.
    struct stat source;
    PageBuffers::Lease buffer(m_buffers);
    std::string& text = buffer.text();
    if (const std::error_code error = readPageFile(page.source, text, &source)) {
      slot.failures.push_back(failure(FailureKind::Read, index, page.source, error));
      return;
    }
    std::string original;
    SealCounts& sealed = slot.sealing;
    try {
      if (backs) original = text;
      slot.removed = cleanInItsEncoding(text, [&](std::string& bytes) {
        return cleanAndSealPage(bytes, m_options.remove, m_options.seal, &sealed);
      });
      slot.sealed = sealed.changed();
    } catch (const std::bad_alloc&) {
      slot.failures.push_back(failure(FailureKind::Read, index, page.source,
                                      std::make_error_code(std::errc::not_enough_memory)));
      return;
    }
    if (m_options.dryRun) {
      slot.outcome = PageOutcome::Counted;
      return;
    }
    holdPage(page.source);
    // An unchanged source is never rewritten; a page bound for another file
    // is always written, so the destination holds the whole cleaned set.
    if (page.writesSource && slot.removed.total() == 0 && !slot.sealed) {
      slot.outcome = PageOutcome::Unchanged;
      return;
    }
    if (backs && !stillTheFileRead(page.output, source)) {
      // No backup of a page that is no longer there to be replaced.
      slot.failures.push_back(
          failure(FailureKind::Write, index, page.output, FileError::ChangedMeanwhile));
      return;
    }
    if (backs) {
      // The whole original is on disk under the backup name before the page
      // is touched; without it the page stays as it was.
      WriteRules backupRules;
      backupRules.followLinks = false;
      backupRules.like = &source;
      backupRules.keepTimes = true;
      const std::string backup = backupName(page.output, m_options.backups, m_options.backupSuffix);
      if (const std::error_code error = AtomicFile::write(backup, original, backupRules)) {
        slot.failures.push_back(failure(FailureKind::Backup, index, backup, error));
        return;
      }
    }
    WriteRules rules;
    rules.followLinks = page.writesSource;
    if (page.writesSource) rules.expected = &source;
    rules.newMode = source.st_mode & 0777;  // a new copy keeps its source's privacy
    if (m_options.preserve) {
      rules.like = &source;
      rules.keepTimes = true;
    }
    // Let go of the folder once written: the folders of a whole run stay
    // open no longer than their pages are under way.
    const std::shared_ptr<const FileDescriptor> folder = std::move(slot.outputFolder);
    const std::error_code written = folder
                                        ? AtomicFile::write(folder->get(), page.output, text, rules)
                                        : AtomicFile::write(page.output, text, rules);
    if (const std::error_code error = written) {
      const FailureKind kind =
          error == FileError::OutputIsLink ? FailureKind::OutputIsLink : FailureKind::Write;
      slot.failures.push_back(failure(kind, index, page.output, error));
      return;
    }
    slot.outcome = PageOutcome::Written;
  }

  void finish(std::size_t index, bool worked) override {
    Slot& slot = m_slots[index];
    slot.outputFolder.reset();  // of a page prepared but never worked on
    const PlannedPage& page = m_plan[index];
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
        ++(told.isFailure ? m_summary.failed : m_summary.passedOver);
        m_sink.pageFailed(told);
        return;
      }
      m_sink.pageFailed(told);
    } else if (page.output.empty()) {
      return;  // outside the source root
    }
    for (PageFailure& failure : slot.failures) {
      failure.position = index + 1;
      failure.copy = page.copyOnly;
      m_sink.pageFailed(failure);
    }

    PageReport report;
    report.position = index + 1;
    report.listSize = m_pages.size();
    report.page = m_pages[index];
    report.output = page.output;
    report.copy = page.copyOnly;
    report.archive = !page.copyOnly && isArchiveName(page.source);
    const bool failed = page.failure || !slot.failures.empty();
    if (page.upToDate) {
      report.outcome = PageOutcome::UpToDate;
      ++m_summary.passedOver;
    } else if (failed) {
      report.outcome = PageOutcome::Failed;
      ++(page.copyOnly ? m_summary.notCopied : m_summary.failed);
    } else if (page.copyOnly) {
      report.outcome = PageOutcome::Copied;
      ++m_summary.copied;
    } else {
      report.outcome = slot.outcome;
      report.removed = slot.removed;
      report.sealed = slot.sealed;
      report.sealing = slot.sealing;
      m_summary.removed += slot.removed;
      m_summary.sealed += slot.sealing;
      ++(report.changed() ? m_summary.cleaned : m_summary.unchanged);
      report.records = slot.archive.records;
      if (report.archive) {
        ++m_summary.archives;
        m_summary.records += slot.archive.records;
      }
    }
    report.notes = std::move(slot.archive.notes);
    report.cleanedRecords = std::move(slot.archive.cleaned);
    report.soFar = m_summary;
    m_sink.pageDone(report);
  }

  RunSummary& summary() { return m_summary; }

  // After the last page: the output folders get their final attributes.
  void settleFolders() {
    if (!m_options.dryRun && m_options.destination == Destination::Folder) m_folders.finish();
  }

 private:
  // A file that is not a page goes to the destination as it is; a symbolic
  // link stays a link to the same place, as `cp -r` copies it.
  void copy(std::size_t index) {
    Slot& slot = m_slots[index];
    const PlannedPage& page = m_plan[index];
    slot.outcome = PageOutcome::Copied;
    if (m_options.dryRun) return;
    std::error_code error;
    FailureKind kind = FailureKind::Write;
    if (page.sourceIsLink) {
      std::string target(4096, '\0');
      const PathAt link(page.source);
      const ssize_t n = ::readlinkat(link.folder(), link.name(), target.data(), target.size());
      if (n < 0 || static_cast<std::size_t>(n) == target.size()) {
        slot.failures.push_back(
            failure(FailureKind::Read, index, page.source,
                    n < 0 ? lastError() : std::make_error_code(std::errc::filename_too_long)));
        return;
      }
      target.resize(static_cast<std::size_t>(n));
      error = AtomicFile::writeLink(page.output, target);
    } else {
      struct stat source;
      PageBuffers::Lease buffer(m_buffers);
      std::string& bytes = buffer.text();
      error = readPageFile(page.source, bytes, &source);
      if (error) {
        slot.failures.push_back(failure(FailureKind::Read, index, page.source, error));
        return;
      }
      WriteRules rules;
      rules.followLinks = false;
      rules.newMode = source.st_mode & 0777;  // execute bits and privacy, as cp -r
      if (m_options.preserve) {
        rules.like = &source;
        rules.keepTimes = true;
      }
      error = AtomicFile::write(page.output, bytes, rules);
      if (error == FileError::OutputIsLink) kind = FailureKind::OutputIsLink;
    }
    if (error) slot.failures.push_back(failure(kind, index, page.output, error));
  }

  void cleanArchive(std::size_t index) {
    Slot& slot = m_slots[index];
    ArchiveFileResult result = cleanArchiveFile(m_plan[index], m_options);
    if (result.failure) {
      result.failure->page = m_pages[index];
      slot.failures.push_back(std::move(*result.failure));
      return;
    }
    slot.outcome = result.outcome;
    slot.removed = result.archive.removed;
    slot.sealing = result.archive.sealed;
    // Records changed by sealing alone, or revisits given a cleaned digest,
    // change the archive too.
    slot.sealed = result.archive.changed();
    slot.archive = std::move(result.archive);
  }

  // What became of one page; written by work on any thread, read by finish
  // once the runner has handed it over.
  struct Slot {
    bool reachedAfterHalt = false;
    bool work = false;  // prepare found it to be cleaned
    PageOutcome outcome = PageOutcome::Failed;
    BlockCounts removed;
    bool sealed = false;  // sealing changed the page
    SealCounts sealing;   // of a page file, or summed over an archive's records
    std::vector<PageFailure> failures;
    ArchiveResult archive;  // a web archive's records and notes
    // The output's folder, opened by prepare for the pages written into it.
    std::shared_ptr<const FileDescriptor> outputFolder;
  };

  PageFailure failure(FailureKind kind, std::size_t index, const std::string& path,
                      std::error_code error) const {
    PageFailure f;
    f.kind = kind;
    f.page = m_pages[index];
    f.path = path;
    f.error = error;
    return f;
  }

  const RunOptions& m_options;
  const std::vector<std::string>& m_pages;
  const std::vector<PlannedPage>& m_plan;
  RunSink& m_sink;
  std::vector<Slot> m_slots;
  std::atomic<bool> m_halted{false};
  ByteBudget m_budget;
  PageBuffers m_buffers;
  OutputFolders m_folders;
  std::string m_lastFolder;  // the output folder made last
  std::error_code m_lastFolderError;
  std::shared_ptr<const FileDescriptor> m_lastFolderOpened;  // m_lastFolder, when open
  std::string m_lastFolderNotMade;  // the folder of m_lastFolder that failed
  RunSummary m_summary;
};

}  // namespace

BatchRun::BatchRun(RunDescription description) : m_description(std::move(description)) {
  if (const std::optional<OptionsProblem> problem = checkOptions(m_description.options)) {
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
  RunEntries entries = collectEntries(m_description, hooks);
  RunPlan planned = plan(entries.names, entries.origins);
  planned.m_entries = std::move(entries);
  return planned;
}

RunPlan BatchRun::plan(const std::vector<std::string>& pages) const {
  return plan(pages, EntryOrigins{});
}

RunPlan BatchRun::plan(const std::vector<std::string>& pages, const EntryOrigins& origins) const {
  RunPlan plan;
  plan.m_pages = pages;
  plan.m_planned = planPages(pages, options(), currentFolder(), origins);
  return plan;
}

RunSummary BatchRun::run(const RunPlan& plan, RunSink& sink) const {
  PageSteps steps(options(), plan.m_pages, plan.m_planned, sink);
  OrderedRunner runner(options().jobs);
  const bool walkedToTheEnd = runner.run(plan.m_pages.size(), steps);
  steps.settleFolders();
  RunSummary summary = steps.summary();
  summary.stopped = !walkedToTheEnd;
  summary.jobs = runner.jobsUsed();
  return summary;
}

}  // namespace quillmere
