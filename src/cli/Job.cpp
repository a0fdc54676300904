/*
 * Turns the parsed options into a checked Job, and a Job into a RunDescription. planJob resolves
 * names, reads the lists and refuses option combinations that make no sense, each with a
 * UsageError, and it writes nothing. describeRun then copies values across without checking them
 * again, so it needs the Job that planJob made from the same options. Standard input can be the
 * page itself, the list of pages or a list of patterns, but only one of these in a run.
 */
#include "cli/Job.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <system_error>

#include "cli/UsageError.h"
#include "core/archive/ArchiveName.h"
#include "core/batch/PageFile.h"
#include "core/batch/PathRules.h"
#include "core/batch/SearchFiles.h"
#include "core/text/Blank.h"

namespace quillmere::cli {

namespace {

std::string currentFolder() {
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec) throw UsageError("cannot read the current folder: " + ec.message());
  return cwd.string();
}

bool exists(const std::string& path) {
  std::error_code ec;
  // The link itself is looked at, not what it points to, so a dangling link counts as existing. A
  // path that cannot be examined counts as absent.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Called once a "-" is found among the paths. One page from standard input has no folder, list or
// file to rewrite, so options about those are refused by name rather than silently ignored.
void checkFilter(const Options& options) {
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
  refuse(!options.excludeFrom.empty(), "--exclude-from");
  refuse(options.shard.has_value(), "--shard");
}

// Expects target to be the absolute form of --output, or empty without it. The first two tests
// leave three cases: a folder, in place, or a dry run with neither. The later ones can then ask
// for --output or --in-place alone.
void checkOutputs(const Options& options, const std::string& target) {
  if (options.output && options.inPlace) {
    throw UsageError("--output and --in-place exclude each other");
  }
  if (!options.output && !options.inPlace && !options.dryRun) {
    throw UsageError("no destination: give --output DIR or --in-place (or --dry-run to count)");
  }
  if (options.output && isBlank(*options.output)) {
    throw UsageError("--output: the folder name is blank");
  }
  // The absolute name is tested but the message shows the typed one. A folder that does not exist
  // yet is accepted.
  if (options.output && exists(target) && !isFolder(target)) {
    throw UsageError(*options.output + ": the --output folder exists and is not a folder");
  }
  if (options.structure && !options.output) throw UsageError("--structure needs --output");
  if (options.copyOthers && !options.output) throw UsageError("--copy-others needs --output");
  if (options.update && !options.output) throw UsageError("--update needs --output");
  const BackupRequest& backup = options.backup;
  // Any backup request counts here, even --backup=none, and a dry run does not replace --in-place.
  // The message names --suffix only when that was the sole option given.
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

// The whole of a list file, or of standard input for "-".
std::string readList(const std::string& option, const std::string& from) {
  std::string bytes;
  if (from == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    if (std::cin.bad()) throw UsageError(option + " -: cannot read standard input");
    return bytes;
  }
  std::ifstream in(from, std::ios::binary);
  if (!in) {
    throw UsageError(option + " " + from + ": cannot read the list: " + std::strerror(errno));
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return bytes;
}

// The lines of a list, LF or CR LF (or NUL-ended with -0), blank ones left out.
// A list written on Windows or by a spreadsheet ends its lines in CR LF; a
// name that truly ends in CR needs -0.
std::vector<std::string> splitList(const std::string& bytes, bool nulSeparated) {
  const char end = nulSeparated ? '\0' : '\n';
  std::vector<std::string> names;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t stop = bytes.find(end, start);
    // The last name needs no end mark. For "a.htm", CR LF, an empty line and "b.htm", the result
    // is a.htm and b.htm.
    if (stop == std::string::npos) stop = bytes.size();
    std::size_t nameEnd = stop;
    if (!nulSeparated && nameEnd > start && bytes[nameEnd - 1] == '\r') --nameEnd;
    // A line holding just a CR is empty by now and dropped too. Names made of spaces are kept; the
    // callers filter them with isBlank.
    if (nameEnd > start) names.push_back(bytes.substr(start, nameEnd - start));
    start = stop + 1;
  }
  return names;
}

// The patterns of --exclude and of every --exclude-from file, in order.
std::vector<std::string> excludePatterns(const Options& options) {
  std::vector<std::string> patterns = options.exclude;
  const bool listOnInput = options.filesFrom == "-";
  // Standard input can be read to its end once. If --files-from takes it, no --exclude-from may be
  // "-"; otherwise one may.
  if (std::count(options.excludeFrom.begin(), options.excludeFrom.end(), "-") >
      (listOnInput ? 0 : 1)) {
    throw UsageError("--exclude-from -: standard input is read once; give the patterns in a file");
  }
  for (const std::string& from : options.excludeFrom) {
    if (isBlank(from)) throw UsageError("--exclude-from: the file name is blank");
    for (std::string& line : splitList(readList("--exclude-from", from), false)) {
      // Blank lines and lines starting with # or ; are skipped in pattern files only; a pattern
      // given with --exclude is taken as it stands, even if it starts with #.
      if (isBlank(line) || line.front() == '#' || line.front() == ';') continue;
      patterns.push_back(std::move(line));
    }
  }
  return patterns;
}

}  // namespace

bool Job::hasFolder() const {
  for (const JobPath& path : paths) {
    if (path.folder) return true;
  }
  return false;
}

bool isPageName(const std::string& path, const std::vector<std::string>& extensions) {
  return hasExtension(path, extensions);
}

// Gives two layouts, one for pages found in a folder source and one for pages named singly. Parent
// and Flat change only the second, so folders keep SourceTree under them, while Full and Relative
// set both.
void layoutsOf(const std::optional<Structure>& structure, FolderLayout& folders,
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

RunDescription describeRun(const Options& options, const Job& job) {
  RunDescription run;
  for (const JobPath& path : job.paths) {
    // Recursion is one setting for the whole run, so each source gets the same value, pages
    // included.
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
  runOptions.recordWriting = options.records;
  runOptions.listCleanedRecords = options.verbose;
  run.folderLayout = job.folderLayout;
  run.pageLayout = job.pageLayout;
  run.exclude = job.exclude;
  // Cleaned pages written inside a folder searched are never its pages.
  run.skipDestination = true;
  // Folders give their web archives instead of their pages when asked.
  run.extensions = options.archives ? kArchiveExtensions : options.extensions;
  run.copyOthers = options.copyOthers;
  return run;
}

// The order matters. Blank paths are refused before anything else looks at them, then "-" ends the
// planning early with only kind set, and only after that are the current folder and the lists
// read. A caller must therefore look at kind before using the other fields.
Job planJob(const Options& options) {
  Job job;
  if (options.paths.empty() && !options.filesFrom) {
    throw UsageError("nothing to do: give folders, pages, --files-from, or - (see --help)");
  }
  for (const std::string& path : options.paths) {
    // Most often an unset variable; taken as the current folder it would
    // clean what the user never named.
    if (isBlank(path)) {
      throw UsageError("blank PATH '" + path + "': give a folder, one or more pages, or -");
    }
  }
  for (const std::string& path : options.paths) {
    // A "-" in any place selects the filter, so "a.htm -" gets here as well and checkFilter
    // refuses it for having two paths.
    if (path == "-") {
      checkFilter(options);
      job.kind = JobKind::Filter;
      return job;
    }
  }
  if (options.filesFrom && isBlank(*options.filesFrom)) {
    throw UsageError("--files-from: the file name is blank");
  }

  // Read once, so that relative names of the output folder, the paths and the list all start from
  // the same folder.
  const std::string cwd = currentFolder();
  if (options.output) job.target = absolutePath(*options.output, cwd);
  checkOutputs(options, job.target);
  job.destination = options.output ? Destination::Folder : Destination::InPlace;
  job.backups = chooseBackups(options.backup, options.extensions);
  layoutsOf(options.structure, job.folderLayout, job.pageLayout);
  job.exclude = excludePatterns(options);

  // Holds absolute names across both the paths and the list. The first mention of a file wins and
  // its typed form is the one kept, so a page named twice is one entry.
  std::set<std::string> seen;
  for (const std::string& path : options.paths) {
    // The last value marks an entry named on the command line; those read from a list get false
    // below.
    JobPath entry{path, absolutePath(path, cwd), false, true};
    // Tested before the name, so a folder called old.html is still a folder.
    if (isFolder(entry.absolute)) {
      entry.folder = true;
    } else if (!isPageName(path, options.extensions) && !isArchiveName(path)) {
      // Both branches refuse; existence only picks the message. A missing file with a page's name
      // is not refused here and becomes an entry.
      if (exists(entry.absolute)) {
        throw UsageError(path + ": not a page (the name must end in " +
                         extensionsText(options.extensions) + ")");
      }
      throw UsageError(path + ": no such folder, and not a page name (" +
                       extensionsText(options.extensions) + ")");
    }
    if (seen.insert(entry.absolute).second) job.paths.push_back(std::move(entry));
  }
  // Unlike a PATH, a listed name that does not fit is skipped without an error. A list with no
  // pages at all leaves the job with no entries from it, which is not refused here either.
  if (options.filesFrom) {
    // A list from find and the like also names folders and other files:
    // only its pages are taken, as a folder search takes only pages.
    for (std::string& name :
         splitList(readList("--files-from", *options.filesFrom), options.nulSeparated)) {
      if ((!isPageName(name, options.extensions) && !isArchiveName(name)) || isBlank(name))
        continue;
      JobPath entry{name, absolutePath(name, cwd), false, false};
      // A folder can carry a page's name, and find would list it; its pages are not searched for.
      if (isFolder(entry.absolute)) continue;
      if (seen.insert(entry.absolute).second) job.paths.push_back(std::move(entry));
    }
  }
  // Listed entries are never folders, so only a folder given as a PATH satisfies --recursive.
  if (options.recursive && !job.hasFolder()) {
    throw UsageError("--recursive needs a folder, not pages");
  }
  return job;
}

}  // namespace quillmere::cli
