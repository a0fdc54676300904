#include "cli/Run.h"

#include <stdexcept>

#include "cli/ExitCodes.h"
#include "core/ScriptRemover.h"
#include "core/SearchFiles.h"

namespace quillmere::cli {

namespace {

// "path: what happened: why", one line.
std::string Describe(const FailureReport& failure) {
  std::string what;
  std::string reason = failure.reason;
  switch (failure.kind) {
    case FailureReport::Kind::Missing:
      what = "passed over";
      if (reason.empty()) reason = "no such file";
      break;
    case FailureReport::Kind::NotRegular:
      what = "passed over";
      if (reason.empty()) reason = "not a regular file";
      break;
    case FailureReport::Kind::Folder:
      what = "cannot create the folder";
      break;
    case FailureReport::Kind::Read:
      what = "cannot read the page";
      break;
    case FailureReport::Kind::Write:
      what = "cannot write the cleaned page";
      break;
  }
  std::string line = failure.path + ": " + what;
  if (!reason.empty()) line += ": " + reason;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

bool IsPassedOver(FailureReport::Kind kind) {
  return kind == FailureReport::Kind::Missing || kind == FailureReport::Kind::NotRegular;
}

}  // namespace

int RunBatch(const Options& options, const Job& job, Console& console,
             const std::atomic<bool>& interrupt) {
  const bool byFolder = job.kind == JobKind::Folder;
  std::vector<std::string> list;
  std::atomic<bool> failed{false};
  if (byFolder) {
    // The whole search ends before the first page is written, so pages
    // written into the tree never join the run.
    std::atomic<bool> stop{false};
    SearchFiles(stop, &list, job.folder, "*.htm", options.recursive, false,
                [&](const std::string& folder, const std::string& reason) {
                  failed = true;
                  console.Error(folder + ": cannot read the folder: " + reason);
                });
  } else {
    list = job.pages;
  }

  TlmScriptRemover remover;
  remover.SetFileList(&list);
  remover.SetSourcePath(byFolder ? job.folder : std::string());
  remover.SetTargetPath(job.target);
  remover.SetSaveToSameDir(job.saveToSameDir);
  remover.SetStructureMode(job.structure);
  remover.SetRemoveSettings({options.kinds, options.lineBreaks});
  remover.SetJobs(options.jobs);
  remover.SetDryRun(options.dryRun);
  if (const std::string refusal = remover.CheckSettings(byFolder); !refusal.empty()) {
    console.Error(refusal);
    return kExitUsage;
  }

  remover.SetOnFailure([&](const FailureReport& failure) {
    // A folder's entries that are not pages are simply not part of the run.
    if (byFolder && IsPassedOver(failure.kind)) return;
    failed = true;
    console.Error(Describe(failure));
  });
  remover.SetOnProgress([&](const ProgressReport& report, bool&, bool& stop) {
    if (options.verbose && !report.failed) {
      console.Out(report.FileName + ": " + ResultText(options.kinds, report.page) + "\n");
    }
    console.Progress(report.Current, report.Total);
    if (interrupt || console.OutClosed()) stop = true;
  });
  remover.Run(byFolder);
  console.EndProgress();

  // The totals of what was done, also after an interrupt.
  if (!options.quiet && !console.OutClosed()) {
    const BlockCounts totals{remover.GetScriptCount(), remover.GetIFrameCount(),
                             remover.GetCommentCount()};
    console.Out(ResultText(options.kinds, totals) + "\n");
  }
  if (!console.OutError().empty()) {
    console.Error("cannot write standard output: " + console.OutError());
    failed = true;
  }
  if (interrupt) {
    console.Error("interrupted: the pages under way were finished, the rest left as they were");
    return kExitInterrupted;
  }
  return failed ? kExitPagesFailed : kExitDone;
}

}  // namespace quillmere::cli
