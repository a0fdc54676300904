#include "cli/Run.h"

#include "cli/ExitCodes.h"
#include "core/BatchRun.h"
#include "core/RunOptionsError.h"
#include "core/SearchFiles.h"

namespace quillmere::cli {

namespace {

// A message stays on one line.
std::string OneLine(std::string line) {
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

// Why a run is refused before it starts: an output that would land on a
// source page, or on the cleaned copy of another page.
std::string DescribeClash(const PageFailure& clash) {
  switch (clash.kind) {
    case FailureKind::OwnSource:
      return clash.page + ": the output " + clash.path +
             " is the page itself; give -i (--in-place) to clean pages where they are";
    default:
      return clash.otherPage + " and " + clash.page + " have the same output " + clash.path +
             "; choose another --structure or run them separately";
  }
}

class ConsoleSink : public RunSink {
 public:
  ConsoleSink(const Options& options, bool folderRun, Console& console,
              const std::atomic<bool>& interrupt)
      : options_(options), folderRun_(folderRun), console_(console), interrupt_(interrupt) {}

  void pageFailed(const PageFailure& failure) override {
    // A folder's entries that are not pages are simply not part of the run.
    if (folderRun_ && failure.passedOver()) return;
    failed_ = true;
    console_.Error(OneLine(failure.Describe()));
  }

  void pageDone(const PageReport& report) override {
    if (options_.verbose && report.counted()) {
      console_.Out(report.page + ": " + ResultText(options_.remove, report.removed) + "\n");
    }
    console_.Progress(static_cast<std::int64_t>(report.position),
                      static_cast<std::int64_t>(report.listSize));
    if (console_.OutClosed()) outClosed_ = true;
  }

  // Asked by every worker before each page: no lock on the way.
  RunRequest nextStep() override {
    return interrupt_ || outClosed_ ? RunRequest::Stop : RunRequest::Continue;
  }

  bool failed() const { return failed_; }

 private:
  const Options& options_;
  bool folderRun_;
  Console& console_;
  const std::atomic<bool>& interrupt_;
  std::atomic<bool> outClosed_{false};
  bool failed_ = false;
};

int Interrupted(Console& console) {
  console.Error("interrupted: the pages under way were finished, the rest left as they were");
  return kExitInterrupted;
}

}  // namespace

int RunBatch(const Options& options, const Job& job, Console& console,
             const std::atomic<bool>& interrupt) {
  const bool folderRun = job.kind == JobKind::Folder;
  RunOptions runOptions;
  runOptions.destination = job.destination;
  runOptions.destinationFolder = job.target;
  runOptions.layout = job.layout;
  runOptions.sourceRoot = folderRun ? job.folder : std::string();
  runOptions.remove = SettingsForOption(options.remove);
  runOptions.dryRun = options.dryRun;
  runOptions.jobs = options.jobs;
  std::optional<BatchRun> run;
  try {
    run.emplace(runOptions);
  } catch (const InvalidRunOptions& e) {
    console.Error(e.what());
    return kExitUsage;
  }

  bool searchFailed = false;
  std::vector<std::string> list;
  if (folderRun) {
    // The whole search ends before the first page is written, so pages
    // written into the tree never join the run.
    SearchOptions search;
    search.recurse = options.recursive;
    search.stopRequested = [&] { return interrupt.load(); };
    search.onError = [&](const std::string& folder, const std::string& reason) {
      searchFailed = true;
      console.Error(OneLine(folder + ": cannot read the folder: " + reason));
    };
    SearchFiles(job.folder, search, list);
    if (interrupt) return Interrupted(console);
  } else {
    list = job.pages;
  }

  // Nothing is written when a page would overwrite a source or another
  // page's cleaned copy.
  const RunPlan plan = run->plan(list);
  const std::vector<PageFailure> clashes = plan.clashes();
  for (const PageFailure& clash : clashes) console.Error(OneLine(DescribeClash(clash)));
  if (!clashes.empty()) return kExitUsage;

  ConsoleSink sink(options, folderRun, console, interrupt);
  const RunSummary summary = run->run(plan, sink);
  console.EndProgress();

  // The totals of what was done, also after an interrupt.
  bool failed = searchFailed || sink.failed();
  if (!options.quiet && !console.OutClosed()) {
    console.Out(ResultText(options.remove, summary.removed) + "\n");
  }
  if (!console.OutError().empty()) {
    console.Error("cannot write standard output: " + console.OutError());
    failed = true;
  }
  if (interrupt) return Interrupted(console);
  return failed ? kExitPagesFailed : kExitDone;
}

}  // namespace quillmere::cli
