/*
 * Turns the list of page names into one plan entry per page, in the same order, without reading a
 * page or writing anything. The first pass looks up each source, works out its output and gives
 * both a resolved key, so that two spellings of a path through links can be compared as plain
 * text. The second pass compares those keys across pages, so it needs the first to be complete: it
 * refuses colliding outputs and notes which earlier page a page must wait for. A page that fails
 * keeps its failure in its entry and the others go on.
 */
#include "core/PagePlan.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <unordered_map>

#include "core/FileError.h"
#include "core/OutputPaths.h"

namespace quillmere {

namespace {

// Resolves the part of the path that exists and appends the rest, so an output that has yet to be
// written gets a key too. On an error the path itself serves as the key.
std::string ResolvedName(const std::string& path) {
  std::error_code ec;
  const auto resolved = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : resolved.string();
}

// ResolvedName for the names of a run, which come folder by folder: a folder
// is resolved once for all its entries, and only a name that is itself a
// link is resolved whole.
class NameResolver {
 public:
  std::string folder(const std::string& path) {
    const std::string bare =
        path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
    // Only the last folder is remembered, so a run of names from one folder costs one resolution,
    // while names that alternate between two folders resolve at every change.
    if (!valid_ || bare != folder_) {
      folder_ = bare;
      resolved_ = ResolvedName(folder_);
      if (resolved_.empty() || resolved_.back() != '/') resolved_.push_back('/');
      valid_ = true;
    }
    return resolved_;
  }

  // isLink: the name itself is a symbolic link.
  std::string file(const std::string& path, bool isLink) {
    const std::size_t at = path.rfind('/');
    // A link must be resolved whole, since its target may lie in another folder; a name without a
    // slash or ending in one has no folder and file part to split.
    if (isLink || at == std::string::npos || at + 1 == path.size()) return ResolvedName(path);
    return folder(path.substr(0, at == 0 ? 1 : at)) + path.substr(at + 1);
  }

 private:
  bool valid_ = false;
  std::string folder_;
  std::string resolved_;  // with its trailing '/'
};

// Both keys must end in '/', as NameResolver::folder returns them: "/out/" is then no prefix of
// "/output/", but is one of "/out/a/" and of itself.
bool IsInside(const std::string& folderKey, const std::string& destinationKey) {
  return folderKey.compare(0, destinationKey.size(), destinationKey) == 0;
}

PageFailure FailureOf(FailureKind kind, const std::string& listed, const std::string& path,
                      std::error_code error = {}) {
  PageFailure failure;
  failure.kind = kind;
  failure.page = listed;
  failure.path = path;
  failure.error = error;
  return failure;
}

}  // namespace

std::vector<PlannedPage> PlanPages(const std::vector<std::string>& pages, const RunOptions& options,
                                   const std::string& cwd) {
  const OutputPaths paths(options, cwd);
  const bool inPlace = options.destination == Destination::InPlace;
  // Separate resolvers, so that going from a source to its output and back does not push out the
  // remembered folder each time.
  NameResolver sources, outputs;
  const std::string destinationKey = inPlace ? std::string() : outputs.folder(paths.destination());

  std::vector<PlannedPage> plan(pages.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    PlannedPage& page = plan[i];
    const std::string& listed = pages[i];
    page.source = paths.sourceOf(listed);

    // One look-up for the common case, a page that is no link.
    struct stat st;
    bool exists = ::lstat(page.source.c_str(), &st) == 0;
    const bool sourceIsLink = exists && S_ISLNK(st.st_mode);
    // From here st describes the link's target, which the type check and the size below rely on. A
    // link that leads nowhere counts as missing.
    if (sourceIsLink) exists = ::stat(page.source.c_str(), &st) == 0;
    if (!exists) {
      // errno still belongs to the look-up that failed; another system call in between could
      // replace it.
      page.failure = FailureOf(FailureKind::Missing, listed, page.source,
                               std::error_code(errno, std::generic_category()));
      continue;
    }
    if (!S_ISREG(st.st_mode)) {
      page.failure = FailureOf(FailureKind::NotRegular, listed, page.source,
                               S_ISDIR(st.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                                   : make_error_code(FileError::NotRegularFile));
      continue;
    }
    page.size = static_cast<std::uint64_t>(st.st_size);
    page.sourceKey = sources.file(page.source, sourceIsLink);

    const std::optional<OutputName> name = paths.outputOf(page.source);
    if (!name) continue;  // outside the source root of a folder run
    page.output = name->file;
    page.folder = name->folder;
    if (inPlace) {
      page.outputKey = page.sourceKey;
      page.writesSource = true;
      continue;
    }
    struct stat out;
    // A failed lstat, as for an output that does not exist yet, counts as no link.
    const bool outputIsLink = ::lstat(page.output.c_str(), &out) == 0 && S_ISLNK(out.st_mode);
    page.outputKey = outputs.file(page.output, outputIsLink);
    // Must come before the two refusals below: with consent, a page written onto itself may lie
    // outside the destination or be reached through a link.
    if (page.outputKey == page.sourceKey && options.overwriteSources) {
      page.writesSource = true;  // the user's consent: as in place
    } else if (!IsInside(outputs.folder(page.folder), destinationKey)) {
      page.failure = FailureOf(FailureKind::OutsideDestination, listed, page.folder,
                               FileError::OutsideDestination);
    } else if (outputIsLink) {
      page.failure =
          FailureOf(FailureKind::OutputIsLink, listed, page.output, FileError::OutputIsLink);
    }
  }

  // An output that falls on its own source, or on the output of an earlier
  // page.
  std::unordered_map<std::string, std::size_t> firstOutput;
  std::unordered_map<std::string, std::size_t> lastWriter, lastReader;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    PlannedPage& page = plan[i];
    if (!page.cleanable()) continue;
    if (!page.writesSource) {
      if (page.outputKey == page.sourceKey) {
        page.failure = FailureOf(FailureKind::OwnSource, pages[i], page.output);
        continue;
      }
      // emplace keeps the first entry, so when pages 2, 5 and 7 share an output, 5 and 7 both fail
      // and both name page 2.
      const auto [earlier, isFirst] = firstOutput.emplace(page.outputKey, i);
      if (!isFirst) {
        page.failure = FailureOf(FailureKind::SharedOutput, pages[i], page.output);
        page.failure->otherPage = pages[earlier->second];
        continue;
      }
    }
    if (options.dryRun) continue;  // nothing is written: nothing to wait for
    std::optional<std::size_t> after;
    const auto latest = [&](const std::unordered_map<std::string, std::size_t>& map,
                            const std::string& key) {
      const auto found = map.find(key);
      if (found != map.end() && (!after || found->second > *after)) after = found->second;
    };
    // Three conflicts count: reading what an earlier page writes, writing what one writes, and
    // writing what one reads. If page 0 writes the source of page 3 and page 1 reads the output of
    // page 3, after becomes 1, the higher index.
    latest(lastWriter, page.sourceKey);
    latest(lastWriter, page.outputKey);
    latest(lastReader, page.outputKey);
    page.after = after;
    // Entered only after the look-ups, or a page written in place would find itself and wait for
    // its own end.
    lastWriter[page.outputKey] = i;
    lastReader[page.sourceKey] = i;
  }
  return plan;
}

}  // namespace quillmere
