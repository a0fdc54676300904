/*
 * Keeps file names in a sorted list, with one collator deciding both the order and what counts as
 * a duplicate, which keeps the binary search in add valid.
 */
#include "gui/SourceFileList.h"

#include <algorithm>

namespace quillmere {

SourceFileList::SourceFileList() {
  m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

bool SourceFileList::add(const QString& fileName) {
  const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), fileName,
                                   [this](const QString& entry, const QString& name) {
                                     return m_collator.compare(entry, name) < 0;
                                   });
  // The search stops at the first entry not below the name, so an equal one can only be here.
  if (at != m_entries.end() && m_collator.compare(*at, fileName) == 0) return false;
  m_entries.insert(at, fileName);
  return true;
}

bool SourceFileList::removeAt(qsizetype index) {
  if (index < 0 || index >= m_entries.size()) return false;
  m_entries.removeAt(index);
  return true;
}

}  // namespace quillmere
