#include "engine/ScriptRemover.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>

#include "engine/PageFile.h"
#include "engine/PathRules.h"
#include "engine/TagBlocks.h"
#include "engine/YieldProcess.h"

namespace quillmere {

// One list entry on its way through the run.
struct TlmScriptRemover::Entry {
  std::size_t index = 0;
  bool clean = false;  // false: passed over, nothing to report but failures
  std::string source;  // normalised
  std::string output;
  std::string sourceKey, outputKey;  // resolved names, to tell when two entries share a file
  bool outputIsSource = false;
  bool done = false;
  ProgressReport report;
  std::vector<FailureReport> failures;  // told in list order, with the report
};

// The run's settings, normalised once.
struct TlmScriptRemover::Plan {
  PathStyle style = NativePathStyle();
  std::string cwd;
  OutputSettings output;
  RemoveSettings remove;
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

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa, sb;
  return ::stat(b.c_str(), &sb) == 0 && ::stat(a.c_str(), &sa) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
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

  std::error_code ec;
  const auto status = std::filesystem::status(entry.source, ec);
  if (!std::filesystem::exists(status)) {
    entry.failures.push_back({FailureReport::Kind::Missing, listed, "no such file"});
    return entry;
  }
  if (!std::filesystem::is_regular_file(status)) {
    entry.failures.push_back(
        {FailureReport::Kind::NotRegular, listed,
         std::filesystem::is_directory(status) ? "is a folder" : "not a regular file"});
    return entry;
  }
  const std::optional<OutputName> name =
      DeriveOutputName(plan.style, plan.output, entry.source, IsFolder);
  if (!name) return entry;  // outside the source root of a folder run
  entry.output = name->file;
  entry.report.OutputName = name->file;
  if (!plan.output.saveToSameDir && !DryRun && name->folder != lastFolder_) {
    // Pages of one folder come in a row; the folder is made once for them.
    lastFolder_ = name->folder;
    const std::string why = ForceDirectories(name->folder);
    if (!why.empty()) {
      entry.failures.push_back({FailureReport::Kind::Folder, name->folder, why});
      entry.report.failed = true;
    }
  }
  entry.clean = clean;
  return entry;
}

void TlmScriptRemover::Clean(Entry& entry) const {
  ProgressReport& report = entry.report;
  if (report.failed) return;  // its folder could not be made
  entry.outputIsSource = SameFile(entry.source, entry.output);
  std::string page;
  std::string why = ReadPageFile(entry.source, page);
  if (!why.empty()) {
    entry.failures.push_back({FailureReport::Kind::Read, report.FileName, why});
    report.failed = true;
    return;
  }
  try {
    report.page = CleanPage(page, RemoveSettings{RemoveMode, IncludeIFrames});
  } catch (const std::bad_alloc&) {
    entry.failures.push_back(
        {FailureReport::Kind::Read, report.FileName, "not enough memory to clean the page"});
    report.failed = true;
    return;
  }
  // An unchanged source is never rewritten; a page bound for another file is
  // always written, so the destination holds the whole cleaned set.
  const bool write = !DryRun && (!entry.outputIsSource || report.page.Total() > 0);
  if (!write) return;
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
  plan.remove = RemoveSettings{RemoveMode, IncludeIFrames};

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
  std::deque<Entry*> queue;
  bool closing = false;

  std::vector<std::thread> workers;
  // Workers are told to end and joined on every way out, a throwing callback
  // included, before the entries they work on go away.
  struct Joiner {
    std::mutex& mutex;
    std::condition_variable& workReady;
    std::deque<Entry*>& queue;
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
  Joiner joiner{mutex, workReady, queue, closing, workers};
  workers.reserve(jobs);
  for (unsigned t = 0; t < jobs; ++t) {
    workers.emplace_back([&] {
      for (;;) {
        Entry* entry = nullptr;
        {
          std::unique_lock lock(mutex);
          workReady.wait(lock, [&] { return closing || !queue.empty(); });
          if (queue.empty()) return;
          entry = queue.front();
          queue.pop_front();
        }
        Clean(*entry);
        {
          std::lock_guard lock(mutex);
          entry->done = true;
        }
        workDone.notify_all();
      }
    });
  }

  const std::size_t window = static_cast<std::size_t>(jobs) * 2;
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
    {
      std::unique_lock lock(mutex);
      workDone.wait(lock, [&] { return front.done; });
    }
    if (skip) front.clean = false;  // cleaned ahead, but no longer reported
    Finish(front, total, skip, stop);
    pending.pop_front();
  };
  while (!stop) {
    while (!skip && !stop && pending.size() < window && next < count) {
      auto entry = std::make_unique<Entry>(Prepare(plan, next++, true));
      if (entry->clean) {
        entry->sourceKey = ResolvedName(entry->source);
        entry->outputKey = ResolvedName(entry->output);
      }
      while (!pending.empty() && conflicts(*entry)) finishFront();
      if (stop || skip) {
        entry->clean = false;
        Finish(*entry, total, skip, stop);
        break;
      }
      {
        std::lock_guard lock(mutex);
        if (entry->clean) {
          queue.push_back(entry.get());
        } else {
          entry->done = true;
        }
      }
      workReady.notify_one();
      pending.push_back(std::move(entry));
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
