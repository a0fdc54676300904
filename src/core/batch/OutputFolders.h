#pragma once

#include <sys/stat.h>

#include <map>
#include <optional>
#include <string>
#include <system_error>

namespace quillmere {

// The output folders of a run into a destination, made as cp -r makes them:
// a folder that stands for a folder of the source takes its permission bits
// (less the umask), and with preserve also its owner, group and times, which
// are set once the run has written everything in it (writing would change
// them again). A folder that stands for none gets 0777 less the umask.
class OutputFolders {
 public:
  // destination: absolute, the folder the run writes into.
  OutputFolders(std::string destination, bool preserve);

  // Makes folder (and those above it) for a page read from sourceFolder.
  std::error_code make(const std::string& folder, const std::string& sourceFolder);

  // Gives the folders made their final attributes, deepest first.
  void finish();

 private:
  // The folder of the source that made stands for, given the page's folders.
  std::optional<std::string> sourceOf(const std::string& made, const std::string& folder,
                                      const std::string& sourceFolder) const;

  std::string m_destination;  // without a trailing '/'
  bool m_preserve;
  mode_t m_umask;
  // Folders to settle at the end, with what their source folder was.
  std::map<std::string, struct stat> m_settle;
};

}  // namespace quillmere
