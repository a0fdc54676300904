#include "cli/Job.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <system_error>

#include "cli/UsageError.h"
#include "core/batch/PageFile.h"
#include "core/batch/PathRules.h"
#include "core/batch/SearchFiles.h"
#include "core/text/Blank.h"

namespace quillmere::cli {

namespace {

std::string CurrentFolder() {
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec) throw UsageError("cannot read the current folder: " + ec.message());
  return cwd.string();
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

void CheckFilter(const Options& options) {
  if (options.paths.size() > 1) throw UsageError("-: standard input must be the only PATH");
  const auto refuse = [](bool given, const char* option) {
    if (given) throw UsageError(std::string(option) + " does not apply to standard input");
  };
  refuse(options.output.has_value(), "--output");
  refuse(options.inPlace, "--in-place");
  refuse(options.structure.has_value(), "--structure");
  refuse(options.recursive, "--recursive");
  refuse(options.backup.asked || options.backup.control.has_value(), "--backup");
  refuse(options.backup.suffix.has_value(), "--suffix");
  refuse(options.filesFrom.has_value(), "--files-from");
  refuse(options.copyOthers, "--copy-others");
  refuse(options.update, "--update");
  refuse(options.list, "--list");
  refuse(options.json, "--json");
  refuse(!options.exclude.empty(), "--exclude");
}

void CheckOutputs(const Options& options, const std::string& target) {
  if (options.output && options.inPlace) {
    throw UsageError("--output and --in-place exclude each other");
  }
  if (!options.output && !options.inPlace && !options.dryRun) {
    throw UsageError("no destination: give --output DIR or --in-place (or --dry-run to count)");
  }
  if (options.output && IsBlank(*options.output)) {
    throw UsageError("--output: the folder name is blank");
  }
  if (options.output && Exists(target) && !IsFolder(target)) {
    throw UsageError(*options.output + ": the --output folder exists and is not a folder");
  }
  if (options.structure && !options.output) throw UsageError("--structure needs --output");
  if (options.copyOthers && !options.output) throw UsageError("--copy-others needs --output");
  if (options.update && !options.output) throw UsageError("--update needs --output");
  const BackupRequest& backup = options.backup;
  if ((backup.asked || backup.control || backup.suffix) && !options.inPlace) {
    throw UsageError(
        std::string(backup.suffix && !backup.asked && !backup.control ? "--suffix" : "--backup") +
        " keeps pages rewritten in place: it needs --in-place");
  }
  if (options.nulSeparated && !options.filesFrom && !options.list) {
    throw UsageError("-0 (--null) goes with --files-from or --list");
  }
  if (options.list && options.json) throw UsageError("--list and --json exclude each other");
  if (options.verbose && (options.list || options.json)) {
    throw UsageError(std::string("--verbose and ") + (options.list ? "--list" : "--json") +
                     " exclude each other");
  }
}

// The names of a --files-from list, one a line (or NUL-ended with -0).
std::vector<std::string> ReadNames(const std::string& from, bool nulSeparated) {
  std::string bytes;
  if (from == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) throw UsageError("--files-from -: cannot read standard input");
  } else {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
      throw UsageError("--files-from " + from + ": cannot read the list: " + std::strerror(errno));
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const char end = nulSeparated ? '\0' : '\n';
  std::vector<std::string> names;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t stop = bytes.find(end, start);
    if (stop == std::string::npos) stop = bytes.size();
    if (stop > start) names.push_back(bytes.substr(start, stop - start));
    start = stop + 1;
  }
  return names;
}

}  // namespace

bool Job::hasFolder() const {
  for (const JobPath& path : paths) {
    if (path.folder) return true;
  }
  return false;
}

bool IsPageName(const std::string& path, const std::vector<std::string>& extensions) {
  return HasExtension(path, extensions);
}

void LayoutsOf(const std::optional<Structure>& structure, FolderLayout& folders,
               FolderLayout& pages) {
  folders = FolderLayout::SourceTree;
  pages = FolderLayout::Relative;
  if (!structure) return;
  switch (*structure) {
    case Structure::Full:
      folders = pages = FolderLayout::FullPath;
      break;
    case Structure::Parent:
      pages = FolderLayout::ParentFolder;
      break;
    case Structure::Flat:
      pages = FolderLayout::Flat;
      break;
    case Structure::Relative:
      folders = pages = FolderLayout::Relative;
      break;
  }
}

RunDescription DescribeRun(const Options& options, const Job& job) {
  RunDescription run;
  for (const JobPath& path : job.paths) {
    run.sources.push_back({path.given, path.absolute, path.folder, options.recursive});
  }
  RunOptions& runOptions = run.options;
  runOptions.destination = job.destination;
  runOptions.destinationFolder = job.target;
  runOptions.remove = RemoveSettings(options.kinds, options.lineBreaks, options.styles);
  runOptions.seal = options.seal;
  runOptions.dryRun = options.dryRun;
  runOptions.jobs = options.jobs;
  runOptions.backups = job.backups.control;
  runOptions.backupSuffix = job.backups.suffix;
  runOptions.preserve = options.preserve;
  runOptions.update = options.update;
  run.folderLayout = job.folderLayout;
  run.pageLayout = job.pageLayout;
  run.exclude = options.exclude;
  run.extensions = options.extensions;
  run.copyOthers = options.copyOthers;
  return run;
}

Job PlanJob(const Options& options) {
  Job job;
  if (options.paths.empty() && !options.filesFrom) {
    throw UsageError("nothing to do: give folders, pages, --files-from, or - (see --help)");
  }
  for (const std::string& path : options.paths) {
    // Most often an unset variable; taken as the current folder it would
    // clean what the user never named.
    if (IsBlank(path)) {
      throw UsageError("blank PATH '" + path + "': give a folder, one or more pages, or -");
    }
  }
  for (const std::string& path : options.paths) {
    if (path == "-") {
      CheckFilter(options);
      job.kind = JobKind::Filter;
      return job;
    }
  }
  if (options.filesFrom && IsBlank(*options.filesFrom)) {
    throw UsageError("--files-from: the file name is blank");
  }

  const std::string cwd = CurrentFolder();
  if (options.output) job.target = AbsolutePath(*options.output, cwd);
  CheckOutputs(options, job.target);
  job.destination = options.output ? Destination::Folder : Destination::InPlace;
  job.backups = ChooseBackups(options.backup, options.extensions);
  LayoutsOf(options.structure, job.folderLayout, job.pageLayout);

  std::set<std::string> seen;
  for (const std::string& path : options.paths) {
    JobPath entry{path, AbsolutePath(path, cwd), false, true};
    if (IsFolder(entry.absolute)) {
      entry.folder = true;
    } else if (!IsPageName(path, options.extensions)) {
      if (Exists(entry.absolute)) {
        throw UsageError(path + ": not a page (the name must end in " +
                         ExtensionsText(options.extensions) + ")");
      }
      throw UsageError(path + ": no such folder, and not a page name (" +
                       ExtensionsText(options.extensions) + ")");
    }
    if (seen.insert(entry.absolute).second) job.paths.push_back(std::move(entry));
  }
  if (options.filesFrom) {
    // A list from find and the like also names folders and other files:
    // only its pages are taken, as a folder search takes only pages.
    for (std::string& name : ReadNames(*options.filesFrom, options.nulSeparated)) {
      if (!IsPageName(name, options.extensions) || IsBlank(name)) continue;
      JobPath entry{name, AbsolutePath(name, cwd), false, false};
      if (IsFolder(entry.absolute)) continue;
      if (seen.insert(entry.absolute).second) job.paths.push_back(std::move(entry));
    }
  }
  if (options.recursive && !job.hasFolder()) {
    throw UsageError("--recursive needs a folder, not pages");
  }
  return job;
}

}  // namespace quillmere::cli
