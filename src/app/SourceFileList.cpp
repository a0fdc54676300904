/*
 * Keeps file names sorted and unique, using one collator for both the search and the equality
 * test.
 */
#include "app/SourceFileList.h"

#include <algorithm>

namespace quillmere {

TSourceFileList::TSourceFileList() {
  Collator.setCaseSensitivity(Qt::CaseInsensitive);
}

bool TSourceFileList::Add(const QString& fileName) {
  const auto at = std::lower_bound(Entries.begin(), Entries.end(), fileName,
                                   [this](const QString& entry, const QString& name) {
                                     return Collator.compare(entry, name) < 0;
                                   });
  // An equal entry can only stand at the insertion point. With "A.htm" and "c.htm" listed, "a.HTM"
  // lands on 0 and is refused, while "b.htm" goes in at 1.
  if (at != Entries.end() && Collator.compare(*at, fileName) == 0) return false;
  Entries.insert(at, fileName);
  return true;
}

bool TSourceFileList::Delete(qsizetype index) {
  if (index < 0 || index >= Entries.size()) return false;
  Entries.removeAt(index);
  return true;
}

}  // namespace quillmere
