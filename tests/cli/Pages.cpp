/*
 * Builds the sample folder that tests run the command line on, with pages at several depths beside
 * entries that are not plain pages.
 */
#include "Pages.h"

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

namespace quillmere::test {

void MakeSite(const TempTree& tree) {
  tree.Write("site/a.htm", ScriptPage("a"));
  tree.Write("site/plain.htm", kPlainPage);
  tree.Write("site/notes.txt", ScriptPage("notes"));
  tree.Write("site/x.htm/d.htm", ScriptPage("d"));
  tree.Write("site/sub/b.html", ScriptPage("b"));
  tree.Write("site/sub/deep/c.HTM", ScriptPage("c"));
  // The target counts from the link's own folder, so it means site/a.htm.
  std::filesystem::create_symlink("a.htm", tree.Path("site/link.htm"));
  if (mkfifo(tree.Path("site/fifo.htm").c_str(), 0600) != 0) {
    throw std::runtime_error("mkfifo failed");
  }
}

}  // namespace quillmere::test
