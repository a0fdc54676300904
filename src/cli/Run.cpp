#include "cli/Run.h"

#include <numeric>

#include "cli/ExitCodes.h"
#include "cli/JsonText.h"
#include "cli/RemoveOption.h"
#include "cli/ReportSink.h"
#include "cli/RunEntries.h"
#include "cli/ShownName.h"
#include "core/batch/BatchRun.h"
#include "core/batch/RunOptionsError.h"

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
  static const std::pair<std::uint8_t, const char*> kChoices[] = {{3, "relative"}, {0, "full"}};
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

// Why a run is refused before it starts: an output that would land on a
// source page, or on the cleaned copy of another page.
std::string DescribeClash(const PageFailure& clash, const std::string& avoidingLayout) {
  switch (clash.kind) {
    case FailureKind::OwnSource:
      return clash.page + ": the output " + clash.path +
             " is the page itself; give -i (--in-place) to clean pages where they are";
    default:
      return clash.otherPage + " and " + clash.page + " have the same output " + clash.path +
             (avoidingLayout.empty() ? "; run them separately"
                                     : "; " + avoidingLayout + " would keep them apart");
  }
}

std::string Plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string PagesText(const Options& options, const PageTally& tally);

// "2 archives, records: 120 read, 30 cleaned, 1 revisit updated, 89 kept".
std::string RecordsText(const PageTally& tally) {
  const RecordCounts& records = tally.records;
  return Plural(tally.archives, "archive", "archives") +
         ", records: " + std::to_string(records.read) + " read, " +
         std::to_string(records.cleaned) + " cleaned, " +
         Plural(records.updated, "revisit updated", "revisits updated") + ", " +
         std::to_string(records.kept()) + " kept";
}

// "3 pages: 2 cleaned, 1 unchanged, 0 failed; Script removed: 2; ..." and in
// a dry run "... 2 would be cleaned ...; would remove 2 scripts, ...".
std::string SummaryText(const Options& options, const PageTally& tally) {
  if (tally.archives > 0) return PagesText(options, tally) + "; " + RecordsText(tally);
  return PagesText(options, tally);
}

std::string PagesText(const Options& options, const PageTally& tally) {
  std::string text = Plural(tally.total(), "page", "pages") + ": " + std::to_string(tally.cleaned) +
                     (options.dryRun ? " would be cleaned, " : " cleaned, ") +
                     std::to_string(tally.unchanged) + " unchanged, " +
                     std::to_string(tally.failed) + " failed; ";
  if (!options.dryRun) return text + ResultText(options.kinds, tally.removed);
  std::string counts;
  const auto add = [&](bool chosen, std::int64_t n, const char* one, const char* many) {
    if (!chosen) return;
    if (!counts.empty()) counts += ", ";
    counts += Plural(static_cast<std::size_t>(n), one, many);
  };
  add(options.kinds.scripts, tally.removed.scripts, "script", "scripts");
  add(options.kinds.iframes, tally.removed.iframes, "inline frame", "inline frames");
  add(options.kinds.comments, tally.removed.comments, "comment", "comments");
  return text + "would remove " + counts;
}

std::string SummaryJson(const Options& options, const PageTally& tally, const RunSummary& run) {
  return "{\"type\":\"summary\",\"pages\":" + std::to_string(tally.total()) +
         ",\"cleaned\":" + std::to_string(tally.cleaned) +
         ",\"unchanged\":" + std::to_string(tally.unchanged) +
         ",\"failed\":" + std::to_string(tally.failed) +
         ",\"removed\":" + JsonCounts(options.kinds, tally.removed) +
         ",\"copied\":" + std::to_string(run.filesCopied) +
         (tally.archives > 0 ? ",\"archives\":" + std::to_string(tally.archives) +
                                   ",\"records\":" + JsonRecords(tally.records)
                             : std::string()) +
         ",\"dry_run\":" + (options.dryRun ? "true" : "false") + "}\n";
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
  RunOptions runOptions;
  runOptions.destination = job.destination;
  runOptions.destinationFolder = job.target;
  runOptions.remove = RemoveSettings(options.kinds, options.lineBreaks);
  runOptions.dryRun = options.dryRun;
  runOptions.jobs = options.jobs;
  runOptions.backupSuffix = options.backupSuffix.value_or(std::string());
  runOptions.preserve = options.preserve;
  runOptions.recordWriting = options.records;
  std::optional<BatchRun> run;
  try {
    run.emplace(runOptions);
  } catch (const InvalidRunOptions& e) {
    console.Error(e.what());
    return kExitUsage;
  }

  // The whole search ends before the first page is written, so pages
  // written into the tree never join the run.
  EntryRules rules;
  rules.recursive = options.recursive;
  rules.copyOthers = options.copyOthers && job.destination == Destination::Folder;
  rules.exclude = options.exclude;
  rules.archives = options.archives;
  rules.interrupt = &interrupt;
  rules.onSearchError = [&](const std::string& folder, const std::string& reason) {
    console.Error(folder + ": cannot read the folder: " + reason);
  };
  RunEntries entries = CollectEntries(job, rules);
  if (interrupt) entries = RunEntries{};  // stopped before the first page: none is cleaned

  // Nothing is written when a page would overwrite a source or another
  // page's cleaned copy.
  const RunPlan plan = run->plan(entries.names, entries.origins);
  const std::vector<PageFailure> clashes = plan.clashes();
  if (!clashes.empty()) {
    const std::string avoiding =
        SharesOutputs(plan) ? LayoutAvoidingClashes(*run, entries, options) : std::string();
    for (const PageFailure& clash : clashes) console.Error(DescribeClash(clash, avoiding));
    return kExitUsage;
  }

  // A shard is cut from the whole plan, so that every task refuses what the
  // whole run would and the shares write exactly what it writes.
  std::vector<std::size_t> positions;
  if (options.shard) {
    positions = plan.share(options.shard->index, options.shard->count);
  } else {
    positions.resize(entries.names.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
  }
  std::vector<bool> searched;
  for (const std::size_t i : positions) {
    searched.push_back(entries.searched[entries.origins.originOf[i]]);
  }
  ReportSink sink(options, std::move(searched), console, interrupt);
  const RunSummary summary = run->run(options.shard ? plan.only(positions) : plan, sink);
  console.EndProgress();

  // The totals of what was done, also after an interrupt.
  bool failed = entries.searchFailed || sink.failed();
  if (!console.OutClosed()) {
    if (options.json) {
      console.Out(SummaryJson(options, sink.tally(), summary));
    }
    if (!options.quiet && entries.pages == 0 && !entries.emptyFolders.empty() && !interrupt) {
      for (const auto& [folder, deeper] : entries.emptyFolders) {
        Note(options, console,
             folder + (options.archives ? ": no web archives found" : ": no pages found") +
                 (deeper ? "; add -r to include subfolders" : ""));
      }
    } else if (!options.quiet && !options.list && !options.json) {
      console.Out(SummaryText(options, sink.tally()) + "\n");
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
