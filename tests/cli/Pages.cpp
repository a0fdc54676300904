/*
 * Builds on disk the site tree that run tests share, first the ordinary files and folders, then
 * the two entries that need calls of their own, a symbolic link and a FIFO.
 */
#include "Pages.h"

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

namespace quillmere::test {

void makeSite(const TempTree& tree) {
  tree.write("site/a.htm", scriptPage("a"));
  tree.write("site/plain.htm", kPlainPage);
  tree.write("site/notes.txt", scriptPage("notes"));
  tree.write("site/x.htm/d.htm", scriptPage("d"));
  tree.write("site/sub/b.html", scriptPage("b"));
  tree.write("site/sub/deep/c.HTM", scriptPage("c"));
  // The target is read from the link's own folder, so it means site/a.htm.
  std::filesystem::create_symlink("a.htm", tree.path("site/link.htm"));
  if (mkfifo(tree.path("site/fifo.htm").c_str(), 0600) != 0) {
    throw std::runtime_error("mkfifo failed");
  }
}

}  // namespace quillmere::test
