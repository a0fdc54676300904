#include "cli/Run.h"

#include "cli/ExitCodes.h"
#include "cli/RemoveOption.h"
#include "cli/ReportSink.h"
#include "cli/ShownName.h"
#include "core/batch/BatchRun.h"
#include "core/batch/RunOptionsError.h"
#include "core/batch/TestHold.h"

namespace quillmere::cli {

namespace {

bool SharesOutputs(const RunPlan& plan) {
  for (const PageFailure& clash : plan.clashes()) {
    if (clash.kind == FailureKind::SharedOutput) return true;
  }
  return false;
}

// The -s that would give every page an output of its own, or empty.
std::string LayoutAvoidingClashes(const BatchRun& run, const RunEntries& entries,
                                  const Options& options) {
  static const std::pair<Structure, const char*> kChoices[] = {{Structure::Relative, "relative"},
                                                               {Structure::Full, "full"}};
  for (const auto& [structure, name] : kChoices) {
    if (options.structure == structure) continue;
    FolderLayout folders, pages;
    LayoutsOf(structure, folders, pages);
    if (!SharesOutputs(run.plan(entries.names, WithLayouts(entries, folders, pages)))) {
      return std::string("-s ") + name;
    }
  }
  return {};
}

// What to do about a run refused before it starts: an output that would
// land on a source page, or on the cleaned copy of another page.
std::string ClashHint(const PageFailure& clash, const std::string& avoidingLayout) {
  if (clash.kind == FailureKind::OwnSource) {
    return "; give -i (--in-place) to clean pages where they are";
  }
  return avoidingLayout.empty() ? "; run them separately"
                                : "; " + avoidingLayout + " would keep them apart";
}

// Where notes for the user go: standard output carries only names or JSON
// with --list and --json.
void Note(const Options& options, Console& console, const std::string& text) {
  if (options.list || options.json) {
    console.Error(text);
  } else {
    console.Out(ShownName(text) + "\n");
  }
}

int Interrupted(Console& console) {
  console.Error("interrupted: the pages under way were finished, the rest left as they were");
  return kExitInterrupted;
}

}  // namespace

int RunBatch(const Options& options, const Job& job, Console& console,
             const std::atomic<bool>& interrupt) {
  std::optional<BatchRun> run;
  try {
    run.emplace(DescribeRun(options, job));
  } catch (const InvalidRunOptions& e) {
    console.Error(e.what());
    return kExitUsage;
  }

  // The whole search ends before the first page is written, so pages
  // written into the tree never join the run.
  SearchHooks hooks;
  hooks.stopRequested = [&interrupt] {
    TestHold::at(TestHold::kSearchEntry);
    return interrupt.load();
  };
  const RunPlan plan = run->plan(hooks);
  const RunEntries& entries = plan.entries();
  const std::unique_ptr<ReportSink> sink =
      MakeReportSink(options,
                     EntryNames(entries.sources, entries.shown, job.target,
                                options.output.value_or(std::string())),
                     console, interrupt);
  for (const auto& [folder, reason] : entries.unreadFolders) sink->folderUnread(folder, reason);

  // Nothing is written when a page would overwrite a source or another
  // page's cleaned copy.
  const std::vector<PageFailure> clashes = plan.clashes();
  if (!clashes.empty()) {
    const std::string avoiding =
        SharesOutputs(plan) ? LayoutAvoidingClashes(*run, entries, options) : std::string();
    for (const PageFailure& clash : clashes) sink->clash(clash, ClashHint(clash, avoiding));
    return kExitUsage;
  }

  RunSummary summary = run->run(plan, *sink);
  summary.foldersUnread = entries.unreadFolders.size();
  console.EndProgress();

  // The totals of what was done, also after an interrupt.
  bool failed = summary.anyFailed();
  const bool noPages =
      !options.quiet && entries.pages == 0 && !entries.emptyFolders.empty() && !interrupt;
  if (!console.OutClosed()) {
    // Where no folder held a page, saying so is the summary (JSON has its own).
    sink->finish(summary, !noPages || options.json);
    if (noPages) {
      for (const auto& [folder, deeper] : entries.emptyFolders) {
        Note(options, console,
             folder + ": no pages found" + (deeper ? "; add -r to include subfolders" : ""));
      }
    }
  }
  if (!console.OutError().empty()) {
    console.Error("cannot write standard output: " + console.OutError());
    failed = true;
  }
  if (interrupt) return Interrupted(console);
  return failed ? kExitPagesFailed : kExitDone;
}

}  // namespace quillmere::cli
