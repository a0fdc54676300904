#include "core/batch/UnfinishedFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

#include "core/batch/PathAt.h"

namespace quillmere {

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<std::string> names;
  bool closed = false;
};

// Never destroyed: a signal may end the program while static objects are
// being torn down, and RemoveAll must still work then.
Registry& theRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

}  // namespace

int UnfinishedFiles::create(const std::string& path, unsigned mode) {
  const PathAt at(path);
  if (at.error()) {
    errno = at.error().value();
    return -1;
  }
  return createAt(at.folder(), at.name(), path, mode);
}

int UnfinishedFiles::createAt(int folder, const std::string& name, const std::string& path,
                              unsigned mode) {
  Registry& registry = theRegistry();
  // The file is made under the lock: once RemoveAll has looked, no new file
  // can appear behind its back.
  std::lock_guard lock(registry.mutex);
  if (registry.closed) {
    errno = ECANCELED;
    return -1;
  }
  registry.names.reserve(registry.names.size() + 1);  // no throw once the file exists
  const int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          static_cast<mode_t>(mode));
  if (fd >= 0) registry.names.push_back(path);
  return fd;
}

void UnfinishedFiles::forget(const std::string& path) {
  Registry& registry = theRegistry();
  std::lock_guard lock(registry.mutex);
  const auto found = std::find(registry.names.begin(), registry.names.end(), path);
  if (found != registry.names.end()) registry.names.erase(found);
}

std::error_code UnfinishedFiles::name(const std::string& path,
                                      const std::function<std::error_code()>& make) {
  Registry& registry = theRegistry();
  std::lock_guard lock(registry.mutex);
  if (registry.closed) return std::make_error_code(std::errc::operation_canceled);
  registry.names.reserve(registry.names.size() + 1);
  const std::error_code error = make();
  if (!error) registry.names.push_back(path);
  return error;
}

void UnfinishedFiles::removeAll() {
  Registry& registry = theRegistry();
  std::lock_guard lock(registry.mutex);
  registry.closed = true;
  for (const std::string& name : registry.names) {
    const PathAt at(name);
    ::unlinkat(at.folder(), at.name(), 0);
  }
  registry.names.clear();
}

}  // namespace quillmere
