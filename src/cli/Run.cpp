#include "cli/Run.h"

#include <optional>

#include "cli/ExitCodes.h"
#include "cli/RemoveOption.h"
#include "cli/ReportSink.h"
#include "cli/ShownName.h"
#include "core/batch/BatchRun.h"
#include "core/batch/RunOptionsError.h"
#include "core/batch/TestHold.h"

namespace quillmere::cli {

namespace {

bool sharesOutputs(const RunPlan& plan) {
  for (const PageFailure& clash : plan.clashes()) {
    if (clash.kind == FailureKind::SharedOutput) return true;
  }
  return false;
}

// The -s that would give every page an output of its own, or empty.
std::string layoutAvoidingClashes(const BatchRun& run, const RunEntries& entries,
                                  const Options& options) {
  static const std::pair<Structure, const char*> kChoices[] = {{Structure::Relative, "relative"},
                                                               {Structure::Full, "full"}};
  for (const auto& [structure, name] : kChoices) {
    if (options.structure == structure) continue;
    FolderLayout folders, pages;
    layoutsOf(structure, folders, pages);
    if (!sharesOutputs(run.plan(entries.names, withLayouts(entries, folders, pages)))) {
      return std::string("-s ") + name;
    }
  }
  return {};
}

// What to do about a run refused before it starts: an output that would
// land on a source page, or on the cleaned copy of another page.
std::string clashHint(const PageFailure& clash, const std::string& avoidingLayout) {
  if (clash.kind == FailureKind::OwnSource) {
    return "; give -i (--in-place) to clean pages where they are";
  }
  return avoidingLayout.empty() ? "; run them separately"
                                : "; " + avoidingLayout + " would keep them apart";
}

// Where notes for the user go: standard output carries only names or JSON
// with --list and --json.
void note(const Options& options, Console& console, const std::string& text) {
  if (options.list || options.json) {
    console.error(text);
  } else {
    console.out(shownName(text) + "\n");
  }
}

int interrupted(Console& console) {
  console.error("interrupted: the pages under way were finished, the rest left as they were");
  return kExitInterrupted;
}

}  // namespace

int runBatch(const Options& options, const Job& job, Console& console,
             const std::atomic<bool>& interrupt) {
  std::optional<BatchRun> run;
  try {
    run.emplace(describeRun(options, job));
  } catch (const InvalidRunOptions& e) {
    console.error(e.what());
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
      makeReportSink(options,
                     EntryNames(entries.sources, entries.shown, job.target,
                                options.output.value_or(std::string())),
                     console, interrupt);
  for (const auto& [folder, reason] : entries.unreadFolders) sink->folderUnread(folder, reason);

  // Nothing is written when a page would overwrite a source or another
  // page's cleaned copy.
  const std::vector<PageFailure> clashes = plan.clashes();
  if (!clashes.empty()) {
    const std::string avoiding =
        sharesOutputs(plan) ? layoutAvoidingClashes(*run, entries, options) : std::string();
    for (const PageFailure& clash : clashes) sink->clash(clash, clashHint(clash, avoiding));
    return kExitUsage;
  }

  // A shard is cut from the whole plan, so that every task refuses what the
  // whole run would and the shares write exactly what it writes.
  std::optional<RunPlan> share;
  if (options.shard) {
    const std::vector<std::size_t> positions =
        plan.share(options.shard->index, options.shard->count);
    share = plan.only(positions);
    sink->keepOnly(positions);
  }
  RunSummary summary = run->run(share ? *share : plan, *sink);
  summary.foldersUnread = entries.unreadFolders.size();
  console.endProgress();

  // The totals of what was done, also after an interrupt.
  bool failed = summary.anyFailed();
  const bool noPages =
      !options.quiet && entries.pages == 0 && !entries.emptyFolders.empty() && !interrupt;
  if (!console.outClosed()) {
    // Where no folder held a page, saying so is the summary (JSON has its own).
    sink->finish(summary, !noPages || options.json);
    if (noPages) {
      for (const auto& [folder, deeper] : entries.emptyFolders) {
        note(options, console,
             folder + ": no pages found" + (deeper ? "; add -r to include subfolders" : ""));
      }
    }
  }
  if (!console.outError().empty()) {
    console.error("cannot write standard output: " + console.outError());
    failed = true;
  }
  if (interrupt) return interrupted(console);
  return failed ? kExitPagesFailed : kExitDone;
}

}  // namespace quillmere::cli
