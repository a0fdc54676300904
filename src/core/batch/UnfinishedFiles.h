#pragma once

#include <functional>
#include <string>
#include <system_error>

namespace quillmere {

// Files this process is still writing under a name: the temporary file of a
// page being replaced, or a new page written under its own name where a
// nameless file is not to be had. A program that has to end before its writes
// are done takes them away with RemoveAll, so that no temporary file litters
// the user's folders and no partly written page is left under a page's name.
class UnfinishedFiles {
 public:
  // Creates path as a new, empty file open for writing (it must not exist
  // yet), with mode less the umask, and remembers its name until Forget.
  // Returns the descriptor, or -1 with errno set; ECANCELED once RemoveAll
  // has run.
  static int create(const std::string& path, unsigned mode = 0666);
  // The same for the file name in the open folder, remembered as path.
  static int createAt(int folder, const std::string& name, const std::string& path,
                      unsigned mode = 0666);

  // Runs make, which puts a file under path (a nameless file being linked
  // there, say), and remembers path when it succeeds, as Create does.
  // ECANCELED, without calling make, once RemoveAll has run.
  static std::error_code name(const std::string& path,
                              const std::function<std::error_code()>& make);

  // The file under path is finished: renamed, or removed by its writer.
  static void forget(const std::string& path);

  // Removes every file created and not yet forgotten, and refuses new ones
  // from then on. For a program that is about to end; safe to call from any
  // thread while others write.
  static void removeAll();
};

}  // namespace quillmere
