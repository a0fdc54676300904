#include "core/ScriptRemover.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>

#include "core/PageFile.h"
#include "core/PathRules.h"
#include "core/TagBlocks.h"
#include "core/YieldProcess.h"

namespace quillmere {

// One list entry on its way through the run.
struct TlmScriptRemover::Entry {
  std::size_t index = 0;
  bool clean = false;  // false: passed over, nothing to report but failures
  std::string source;  // normalised
  std::string output;
  std::string sourceKey, outputKey;  // resolved names, to tell when two entries share a file
  bool sourceIsLink = false;
  bool outputIsPlain = false;  // known to be no link
  std::uint64_t size = 0;      // of the source, when it was looked up
  bool sent = false;           // handed to the workers (or nothing to clean)
  bool done = false;
  ProgressReport report;
  std::vector<FailureReport> failures;  // told in list order, with the report
};

// The run's settings, normalised once.
struct TlmScriptRemover::Plan {
  PathStyle style = NativePathStyle();
  std::string cwd;
  OutputSettings output;
  FolderTest isFolder;  // remembers its last answer: entries ask about one folder in a row
};

namespace {

std::string CurrentFolder() {
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? std::string("/") : cwd.string();
}

std::string ResolvedName(const std::string& path) {
  std::error_code ec;
  const auto resolved = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : resolved.string();
}

// ResolvedName for the entries of a run, which come folder by folder: the
// folder is resolved once for all its entries, and only a name that is itself
// a link is resolved whole.
class NameResolver {
 public:
  // knownPlain: the caller saw path is no link (saves a look-up).
  std::string Resolve(const std::string& path, bool knownPlain) {
    const std::size_t at = path.rfind('/');
    if (at == std::string::npos || at + 1 == path.size()) return ResolvedName(path);
    if (!knownPlain) {
      struct stat st;
      if (::lstat(path.c_str(), &st) == 0 ? S_ISLNK(st.st_mode) : errno != ENOENT) {
        return ResolvedName(path);
      }
    }
    const std::string_view folder(path.data(), at == 0 ? 1 : at);
    if (!valid_ || folder != folder_) {
      folder_ = folder;
      resolved_ = ResolvedName(folder_);
      if (resolved_.empty() || resolved_.back() != '/') resolved_.push_back('/');
      valid_ = true;
    }
    return resolved_ + path.substr(at + 1);
  }

 private:
  bool valid_ = false;
  std::string folder_;
  std::string resolved_;  // with its trailing separator
};

FolderTest RememberingFolderTest() {
  struct Last {
    std::string path;
    bool answer = false;
    bool valid = false;
  };
  auto last = std::make_shared<Last>();
  return [last](const std::string& path) {
    if (!last->valid || last->path != path) {
      last->path = path;
      last->answer = IsFolder(path);
      last->valid = true;
    }
    return last->answer;
  };
}

}  // namespace

std::string TlmScriptRemover::MakeTag(std::string_view name, bool opening) {
  return quillmere::MakeTag(name, opening);
}

void TlmScriptRemover::SetSourcePath(const std::string& path) {
  const PathStyle style = NativePathStyle();
  SourcePath = IsBlank(path) ? path : IncludeTrailingPathDelimiter(style, path);
}

void TlmScriptRemover::SetTargetPath(const std::string& path) {
  const PathStyle style = NativePathStyle();
  TargetPath = IsBlank(path) ? path : IncludeTrailingPathDelimiter(style, path);
}

std::string TlmScriptRemover::CheckSettings(bool byFolder) const {
  const bool resultsInPlace = SaveToSameDir || (!byFolder && StructureMode > 2);
  if (!resultsInPlace && IsBlank(TargetPath)) {
    return "no destination folder given: results would not go to the source folder";
  }
  return {};
}

TlmScriptRemover::Entry TlmScriptRemover::Prepare(const Plan& plan, std::size_t index, bool clean) {
  Entry entry;
  entry.index = index;
  const std::string& listed = (*FileList)[index];
  entry.report.FileName = listed;
  entry.source = NormalizePath(plan.style, listed, plan.cwd);

  // One look-up for the common case, a page that is no link.
  struct stat st;
  bool exists = ::lstat(entry.source.c_str(), &st) == 0;
  if (exists && S_ISLNK(st.st_mode)) {
    entry.sourceIsLink = true;
    exists = ::stat(entry.source.c_str(), &st) == 0;
  }
  if (!exists) {
    entry.failures.push_back({FailureReport::Kind::Missing, listed, "no such file"});
    return entry;
  }
  if (!S_ISREG(st.st_mode)) {
    entry.failures.push_back({FailureReport::Kind::NotRegular, listed,
                              S_ISDIR(st.st_mode) ? "is a folder" : "not a regular file"});
    return entry;
  }
  entry.size = static_cast<std::uint64_t>(st.st_size);
  const std::optional<OutputName> name =
      DeriveOutputName(plan.style, plan.output, entry.source, plan.isFolder);
  if (!name) return entry;  // outside the source root of a folder run
  entry.output = name->file;
  entry.report.OutputName = name->file;
  if (!plan.output.saveToSameDir && !DryRun && name->folder != lastFolder_) {
    // Pages of one folder come in a row; the folder is made once for them.
    lastFolder_ = name->folder;
    const std::string why = ForceDirectories(name->folder, lastFolderFresh_);
    if (!why.empty()) {
      entry.failures.push_back({FailureReport::Kind::Folder, name->folder, why});
      entry.report.failed = true;
    }
  }
  // In a folder this run made, an output name can only be a page it wrote.
  entry.outputIsPlain = !plan.output.saveToSameDir && !DryRun && lastFolderFresh_;
  entry.clean = clean;
  return entry;
}

void TlmScriptRemover::Clean(Entry& entry) const {
  ProgressReport& report = entry.report;
  if (report.failed) return;  // its folder could not be made
  std::string page;
  FileIdentity source;
  std::string why = ReadPageFile(entry.source, page, source);
  if (!why.empty()) {
    entry.failures.push_back({FailureReport::Kind::Read, report.FileName, why});
    report.failed = true;
    return;
  }
  try {
    report.page = CleanPage(page, Settings.value_or(RemoveSettings{RemoveMode, IncludeIFrames}));
  } catch (const std::bad_alloc&) {
    entry.failures.push_back(
        {FailureReport::Kind::Read, report.FileName, "not enough memory to clean the page"});
    report.failed = true;
    return;
  }
  // An unchanged source is never rewritten; a page bound for another file is
  // always written, so the destination holds the whole cleaned set. Whether
  // the output is the source only matters for an unchanged page.
  if (DryRun) return;
  if (report.page.Total() == 0 &&
      (entry.source == entry.output || IsSameFile(entry.output, source))) {
    return;
  }
  why = WritePageFile(entry.output, page);
  if (!why.empty()) {
    entry.failures.push_back({FailureReport::Kind::Write, entry.output, why});
    report.failed = true;
    return;
  }
  report.written = true;
}

void TlmScriptRemover::Finish(Entry& entry, std::int64_t total, bool& skip, bool& stop) {
  for (const FailureReport& failure : entry.failures) {
    if (OnFailure) OnFailure(failure);
  }
  if (!entry.clean) return;
  ScriptCount += entry.report.page.scripts;
  IFrameCount += entry.report.page.iframes;
  CommentCount += entry.report.page.comments;
  ++Processed;
  ProgressReport& report = entry.report;
  report.Total = total;
  report.Current = static_cast<std::int64_t>(entry.index) + 1;
  report.Remaining = total - static_cast<std::int64_t>(entry.index);
  report.Processed = Processed;
  report.ScriptCount = ScriptCount;
  report.IFrameCount = IFrameCount;
  report.CommentCount = CommentCount;
  if (OnProgress) OnProgress(report, skip, stop);
  YieldProcess();
}

bool TlmScriptRemover::CleanFile(const std::string& sourceFile, const std::string& outputFile,
                                 ProgressReport* report) {
  Entry entry;
  entry.report.FileName = sourceFile;
  entry.report.OutputName = outputFile;
  entry.source = sourceFile;
  entry.output = outputFile;
  if (!IsRegularFile(sourceFile) || IsBlank(outputFile)) return true;
  Clean(entry);
  ScriptCount += entry.report.page.scripts;
  IFrameCount += entry.report.page.iframes;
  CommentCount += entry.report.page.comments;
  for (const FailureReport& failure : entry.failures) {
    if (OnFailure) OnFailure(failure);
  }
  if (report) *report = entry.report;
  return !entry.report.failed;
}

void TlmScriptRemover::Run(bool byFolder) {
  ByFolder = byFolder;
  const std::string refused = CheckSettings(byFolder);
  if (!refused.empty()) throw std::invalid_argument(refused);
  Processed = 0;
  if (FileList == nullptr) return;

  Plan plan;
  plan.cwd = CurrentFolder();
  plan.output.saveToSameDir = SaveToSameDir;
  plan.output.byFolder = byFolder;
  plan.output.structureMode = StructureMode;
  // Absolute, normalised roots, so no ".." of a listed name can lead an output
  // outside the target folder.
  if (!IsBlank(SourcePath)) {
    plan.output.sourcePath =
        IncludeTrailingPathDelimiter(plan.style, NormalizePath(plan.style, SourcePath, plan.cwd));
  }
  if (!IsBlank(TargetPath)) {
    plan.output.targetPath =
        IncludeTrailingPathDelimiter(plan.style, NormalizePath(plan.style, TargetPath, plan.cwd));
  }
  plan.isFolder = RememberingFolderTest();

  const auto total = static_cast<std::int64_t>(FileList->size());
  unsigned jobs = Jobs != 0 ? Jobs : std::max(1u, std::thread::hardware_concurrency());
  if (jobs <= 1 || total <= 1) {
    RunSequential(plan, total);
  } else {
    RunParallel(plan, total, jobs);
  }
}

void TlmScriptRemover::RunSequential(const Plan& plan, std::int64_t total) {
  bool skip = false;
  bool stop = false;
  for (std::size_t i = 0; i < static_cast<std::size_t>(total); ++i) {
    Entry entry = Prepare(plan, i, true);
    if (entry.clean && skip) entry.clean = false;
    if (entry.clean && stop) {
      entry.clean = false;
      Finish(entry, total, skip, stop);  // tells its failures, reports nothing
      return;
    }
    if (entry.clean) Clean(entry);
    Finish(entry, total, skip, stop);
  }
}

// Pages are cleaned on worker threads, while this thread prepares entries in
// list order and reports them in the same order as they finish, so callbacks,
// totals and files are those of a run with one job.
void TlmScriptRemover::RunParallel(const Plan& plan, std::int64_t total, unsigned jobs) {
  std::mutex mutex;
  std::condition_variable workReady;
  std::condition_variable workDone;
  // Entries go out in small batches, each cleaned in list order by one
  // worker: waking a thread costs more than preparing a page.
  std::deque<std::vector<Entry*>> queue;
  bool closing = false;
  const Entry* awaited = nullptr;  // the entry this thread waits for

  std::vector<std::thread> workers;
  // Workers are told to end and joined on every way out, a throwing callback
  // included, before the entries they work on go away.
  struct Joiner {
    std::mutex& mutex;
    std::condition_variable& workReady;
    std::deque<std::vector<Entry*>>& queue;
    bool& closing;
    std::vector<std::thread>& workers;
    ~Joiner() {
      {
        std::lock_guard lock(mutex);
        closing = true;
        queue.clear();
      }
      workReady.notify_all();
      for (std::thread& worker : workers) worker.join();
    }
  };
  std::deque<std::unique_ptr<Entry>> pending;
  NameResolver sources, outputs;
  Joiner joiner{mutex, workReady, queue, closing, workers};
  workers.reserve(jobs);
  for (unsigned t = 0; t < jobs; ++t) {
    workers.emplace_back([&] {
      for (;;) {
        std::vector<Entry*> batch;
        {
          std::unique_lock lock(mutex);
          workReady.wait(lock, [&] { return closing || !queue.empty(); });
          if (queue.empty()) return;
          batch = std::move(queue.front());
          queue.pop_front();
        }
        for (Entry* entry : batch) {
          Clean(*entry);
          bool wake = false;
          bool ending = false;
          {
            std::lock_guard lock(mutex);
            entry->done = true;
            wake = entry == awaited;
            ending = closing;
          }
          // Only the entry reported next is waited for.
          if (wake) workDone.notify_one();
          if (ending) return;  // the run ends: the rest of the batch stays as it is
        }
      }
    });
  }

  // A batch is closed at kBatch pages or kBatchBytes, and kept small enough
  // near the end of the list that every worker still gets a share.
  constexpr std::size_t kBatch = 8;
  constexpr std::uint64_t kBatchBytes = 256 * 1024;
  const std::size_t window = static_cast<std::size_t>(jobs) * kBatch;
  std::vector<Entry*> batch;
  std::uint64_t batchBytes = 0;
  auto pushBatch = [&] {
    if (batch.empty()) return;
    batchBytes = 0;
    for (Entry* entry : batch) entry->sent = true;
    {
      std::lock_guard lock(mutex);
      queue.push_back(std::move(batch));
    }
    batch.clear();
    workReady.notify_one();
  };
  std::size_t next = 0;
  bool skip = false;
  bool stop = false;
  const auto count = static_cast<std::size_t>(total);
  // An entry that reads or writes a file an earlier entry still in flight
  // writes or reads (the same page listed twice, a link to it, two pages
  // with one output name) waits for it, so the files end as with one job.
  auto conflicts = [&](const Entry& entry) {
    if (!entry.clean) return false;
    for (const auto& other : pending) {
      if (!other->clean) continue;
      if (entry.sourceKey == other->outputKey || entry.outputKey == other->outputKey ||
          entry.outputKey == other->sourceKey) {
        return true;
      }
    }
    return false;
  };
  auto finishFront = [&] {
    Entry& front = *pending.front();
    if (!front.sent) {
      // It is in the batch being filled. After a skip that batch is no longer
      // cleaned at all.
      if (skip) {
        std::lock_guard lock(mutex);
        for (Entry* entry : batch) entry->sent = entry->done = true;
        batch.clear();
        batchBytes = 0;
      } else {
        pushBatch();
      }
    }
    {
      std::unique_lock lock(mutex);
      awaited = &front;
      workDone.wait(lock, [&] { return front.done; });
      awaited = nullptr;
    }
    if (skip) front.clean = false;  // cleaned ahead, but no longer reported
    Finish(front, total, skip, stop);
    pending.pop_front();
  };
  while (!stop) {
    while (!skip && !stop && pending.size() < window && next < count) {
      auto entry = std::make_unique<Entry>(Prepare(plan, next++, true));
      if (entry->clean) {
        entry->sourceKey = sources.Resolve(entry->source, !entry->sourceIsLink);
        entry->outputKey = entry->output == entry->source
                               ? entry->sourceKey
                               : outputs.Resolve(entry->output, entry->outputIsPlain);
      }
      while (!pending.empty() && conflicts(*entry)) finishFront();
      if (stop || skip) {
        entry->clean = false;
        Finish(*entry, total, skip, stop);
        break;
      }
      if (entry->clean) {
        batch.push_back(entry.get());
        batchBytes += entry->size;
      } else {
        entry->sent = true;
        std::lock_guard lock(mutex);
        entry->done = true;
      }
      pending.push_back(std::move(entry));
      const std::size_t share = std::clamp<std::size_t>((count - next) / jobs, 1, kBatch);
      if (batch.size() >= share || batchBytes >= kBatchBytes) pushBatch();
    }
    if (pending.empty()) {
      if (!skip || next >= count) break;
      // Skipped: the remaining entries still get their folders, not cleaned.
      Entry entry = Prepare(plan, next++, false);
      Finish(entry, total, skip, stop);
      continue;
    }
    finishFront();
  }
}

}  // namespace quillmere
