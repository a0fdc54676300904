#include "cli/Job.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "cli/UsageError.h"
#include "core/Blank.h"
#include "core/PageFile.h"
#include "core/PathRules.h"

namespace quillmere::cli {

namespace {

bool EndsWithNoCase(const std::string& text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = text[text.size() - tail.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != tail[i]) return false;
  }
  return true;
}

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
  if (options.output) throw UsageError("--output does not apply to standard input");
  if (options.inPlace) throw UsageError("--in-place does not apply to standard input");
  if (options.structure) throw UsageError("--structure does not apply to standard input");
  if (options.recursive) throw UsageError("--recursive does not apply to standard input");
}

void CheckDestination(const Options& options, const std::string& target) {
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
}

// -s full|parent|flat: a folder run keeps the tree below the searched folder
// for both parent and flat.
FolderLayout LayoutOf(std::uint8_t structure, bool folderRun) {
  switch (structure) {
    case 0:
      return FolderLayout::FullPath;
    case 1:
      return folderRun ? FolderLayout::SourceTree : FolderLayout::ParentFolder;
    default:
      return folderRun ? FolderLayout::SourceTree : FolderLayout::Flat;
  }
}

}  // namespace

bool IsPageName(const std::string& path) {
  return EndsWithNoCase(path, ".htm") || EndsWithNoCase(path, ".html");
}

Job PlanJob(const Options& options) {
  Job job;
  if (options.paths.empty()) {
    throw UsageError("nothing to do: give a folder, one or more pages, or - (see --help)");
  }
  for (const std::string& path : options.paths) {
    if (path == "-") {
      CheckFilter(options);
      job.kind = JobKind::Filter;
      return job;
    }
  }

  const std::string cwd = CurrentFolder();
  if (options.output) job.target = AbsolutePath(*options.output, cwd);
  CheckDestination(options, job.target);
  job.destination = options.output ? Destination::Folder : Destination::InPlace;

  const std::string& first = options.paths.front();
  if (options.paths.size() == 1 && IsFolder(AbsolutePath(first, cwd))) {
    job.kind = JobKind::Folder;
    job.folder = AbsolutePath(first, cwd);
    job.layout = LayoutOf(options.structure.value_or(0), true);
    return job;
  }

  job.kind = JobKind::List;
  if (options.recursive) throw UsageError("--recursive needs a folder, not pages");
  job.layout = LayoutOf(options.structure.value_or(1), false);
  std::set<std::string> seen;
  for (const std::string& path : options.paths) {
    const std::string normal = AbsolutePath(path, cwd);
    if (!IsPageName(path)) {
      if (IsFolder(normal)) {
        throw UsageError(path + ": a folder must be the only PATH");
      }
      if (Exists(normal))
        throw UsageError(path + ": not a page (the name must end in .htm or .html)");
      throw UsageError(path + ": no such folder, and not a page name (.htm or .html)");
    }
    if (seen.insert(normal).second) job.pages.push_back(path);
  }
  return job;
}

}  // namespace quillmere::cli
