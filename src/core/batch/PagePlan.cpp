#include "core/batch/PagePlan.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "core/batch/FileError.h"
#include "core/batch/OutputPaths.h"
#include "core/batch/PathAt.h"
#include "core/batch/Processors.h"
#include "core/batch/ThreadStarts.h"

namespace quillmere {

namespace {

std::string resolvedName(const std::string& path) {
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
    if (!m_valid || bare != m_folder) {
      m_folder = bare;
      m_resolved = resolvedName(m_folder);
      if (m_resolved.empty() || m_resolved.back() != '/') m_resolved.push_back('/');
      m_valid = true;
    }
    return m_resolved;
  }

  // isLink: the name itself is a symbolic link.
  std::string file(const std::string& path, bool isLink) {
    const std::size_t at = path.rfind('/');
    if (isLink || at == std::string::npos || at + 1 == path.size()) return resolvedName(path);
    return folder(path.substr(0, at == 0 ? 1 : at)) + path.substr(at + 1);
  }

 private:
  bool m_valid = false;
  std::string m_folder;
  std::string m_resolved;  // with its trailing '/'
};

bool isInside(const std::string& folderKey, const std::string& destinationKey) {
  return folderKey.compare(0, destinationKey.size(), destinationKey) == 0;
}

// The first folder below the destination on the way to folder that is a
// symbolic link: the pages of every folder reached through it tell the same
// failure. The folder itself when none is found.
std::string linkOnTheWay(const std::string& folder, const std::string& destination) {
  if (folder.compare(0, destination.size(), destination) != 0) return folder;
  for (std::size_t end = folder.find('/', destination.size()); end != std::string::npos;
       end = folder.find('/', end + 1)) {
    const std::string prefix = folder.substr(0, end);
    struct stat st;
    if (::lstat(prefix.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return prefix;
  }
  return folder;
}

// The output is there and not older than the source, as cp -u and rsync -u
// tell a copy that need not be made again.
bool outputIsNewer(const std::string& output, const struct stat& source) {
  struct stat st;
  if (::lstat(output.c_str(), &st) != 0) return false;
  return st.st_mtim.tv_sec > source.st_mtim.tv_sec ||
         (st.st_mtim.tv_sec == source.st_mtim.tv_sec &&
          st.st_mtim.tv_nsec >= source.st_mtim.tv_nsec);
}

PageFailure failureOf(FailureKind kind, const std::string& listed, const std::string& path,
                      std::error_code error = {}) {
  PageFailure failure;
  failure.kind = kind;
  failure.page = listed;
  failure.path = path;
  failure.error = error;
  return failure;
}

// What each page is on its own: pages [begin, end) of the list.
// The output names of each origin of a run.
std::vector<OutputPaths> pathsOfOrigins(const RunOptions& options, const std::string& cwd,
                                        const EntryOrigins& origins) {
  std::vector<OutputPaths> paths;
  if (origins.origins.empty()) paths.emplace_back(options, cwd);
  for (const EntryOrigin& origin : origins.origins) {
    RunOptions own = options;
    own.layout = origin.layout;
    own.sourceRoot = origin.sourceRoot;
    paths.emplace_back(own, cwd);
  }
  return paths;
}

void planEach(const std::vector<std::string>& pages, std::size_t begin, std::size_t end,
              const RunOptions& options, const std::string& cwd, const EntryOrigins& origins,
              std::vector<PlannedPage>& plan) {
  const std::vector<OutputPaths> allPaths = pathsOfOrigins(options, cwd, origins);
  const bool inPlace = options.destination == Destination::InPlace;
  NameResolver sources, outputs;
  const std::string destinationKey =
      inPlace ? std::string() : outputs.folder(allPaths.front().destination());
  for (std::size_t i = begin; i < end; ++i) {
    PlannedPage& page = plan[i];
    const std::string& listed = pages[i];
    const std::size_t origin = origins.origins.empty() ? 0 : origins.originOf[i];
    const OutputPaths& paths = allPaths[origin];
    page.copyOnly = !origins.origins.empty() && origins.origins[origin].copyOnly;
    page.searched = origins.origins.empty() ? !options.sourceRoot.empty()
                                            : !origins.origins[origin].sourceRoot.empty();
    page.source = paths.sourceOf(listed);

    // One look-up for the common case, a page that is no link.
    struct stat st;
    const PathAt source(page.source);
    bool exists =
        !source.error() && ::fstatat(source.folder(), source.name(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    const bool sourceIsLink = exists && S_ISLNK(st.st_mode);
    page.sourceIsLink = sourceIsLink;
    // A copied link is a link again, whatever it points to.
    if (sourceIsLink && !page.copyOnly) {
      exists = ::fstatat(source.folder(), source.name(), &st, 0) == 0;
    }
    if (!exists) {
      page.failure = failureOf(FailureKind::Missing, listed, page.source,
                               std::error_code(errno, std::generic_category()));
      continue;
    }
    if (page.copyOnly && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
      page.failure = failureOf(FailureKind::Special, listed, page.source);
      continue;
    }
    if (!S_ISREG(st.st_mode) && !page.copyOnly) {
      page.failure = failureOf(FailureKind::NotRegular, listed, page.source,
                               S_ISDIR(st.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                                   : make_error_code(FileError::NotRegularFile));
      continue;
    }
    page.size = static_cast<std::uint64_t>(st.st_size);
    page.sourceKey = sources.file(page.source, sourceIsLink && !page.copyOnly);
    // The page's own name, for a page that is a link: an output of that name
    // is the page itself as much as one at the link's target.
    const std::string nameKey = sourceIsLink ? sources.file(page.source, false) : page.sourceKey;

    const std::optional<OutputName> name = paths.outputOf(page.source);
    if (!name) continue;  // outside the source root of a folder run
    page.output = name->file;
    page.folder = name->folder;
    if (inPlace) {
      page.outputKey = page.sourceKey;
      page.writesSource = true;
      continue;
    }
    page.upToDate = options.update && outputIsNewer(page.output, st);
    // An output name that is a link is found when it is written, which
    // refuses to go through it; until then it is taken as a name of its own.
    page.outputKey = outputs.file(page.output, false);
    const bool ownSource = page.outputKey == page.sourceKey || page.outputKey == nameKey;
    if (ownSource && options.overwriteSources) {
      page.writesSource = true;  // the user's consent: as in place
      page.outputKey = page.sourceKey;
    } else if (ownSource) {
      page.failure = failureOf(FailureKind::OwnSource, listed, page.output);
    } else if (!isInside(outputs.folder(page.folder), destinationKey)) {
      page.failure = failureOf(FailureKind::OutsideDestination, listed,
                               linkOnTheWay(page.folder, allPaths.front().destination()),
                               FileError::OutsideDestination);
    }
  }
}

// Every page's look-ups, shared out among threads in stretches of the list,
// so the pages of one folder mostly stay together: the disk answers slowly
// compared with the rest.
void planEachInParallel(const std::vector<std::string>& pages, const RunOptions& options,
                        const std::string& cwd, const EntryOrigins& origins,
                        std::vector<PlannedPage>& plan) {
  constexpr std::size_t kLeastStretch = 512;
  const unsigned processors = usableProcessors();
  const std::size_t jobs = std::min<std::size_t>(options.jobs != 0 ? options.jobs : processors,
                                                 pages.size() / kLeastStretch + 1);
  const std::size_t stretch = (pages.size() + jobs - 1) / std::max<std::size_t>(jobs, 1);
  // This thread plans the last stretch, and whatever the threads that could
  // not be started would have planned.
  const auto others = static_cast<unsigned>(jobs > 1 ? (pages.size() - 1) / stretch : 0);
  std::vector<std::thread> threads;
  const unsigned started = startThreads(threads, others, [&](unsigned k) {
    return std::thread(planEach, std::cref(pages), k * stretch, (k + 1) * stretch,
                       std::cref(options), std::cref(cwd), std::cref(origins), std::ref(plan));
  });
  planEach(pages, started * stretch, pages.size(), options, cwd, origins, plan);
  for (std::thread& thread : threads) thread.join();
}

}  // namespace

std::vector<PlannedPage> planPages(const std::vector<std::string>& pages, const RunOptions& options,
                                   const std::string& cwd, const EntryOrigins& origins) {
  std::vector<PlannedPage> plan(pages.size());
  planEachInParallel(pages, options, cwd, origins, plan);

  // An output that falls on the output of an earlier page.
  std::unordered_map<std::string, std::size_t> firstOutput;
  std::unordered_map<std::string, std::size_t> lastWriter, lastReader;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    PlannedPage& page = plan[i];
    if (!page.cleanable()) continue;
    if (!page.writesSource) {
      const auto [earlier, isFirst] = firstOutput.emplace(page.outputKey, i);
      if (!isFirst) {
        page.failure = failureOf(FailureKind::SharedOutput, pages[i], page.output);
        page.failure->otherPage = pages[earlier->second];
        page.failure->otherPosition = earlier->second + 1;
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
    latest(lastWriter, page.sourceKey);
    latest(lastWriter, page.outputKey);
    latest(lastReader, page.outputKey);
    page.after = after;
    lastWriter[page.outputKey] = i;
    lastReader[page.sourceKey] = i;
  }
  return plan;
}

}  // namespace quillmere
