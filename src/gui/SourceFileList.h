#pragma once

#include <QCollator>
#include <QStringList>

namespace quillmere {

// The pages of a run by files: kept sorted by a case-insensitive comparison
// of the user's locale; an entry equal to one already there, ignoring case,
// is not added again.
class SourceFileList {
 public:
  SourceFileList();

  // false when an equal entry is already there.
  bool add(const QString& fileName);
  // false when index is out of range.
  bool removeAt(qsizetype index);
  void clear() { m_entries.clear(); }

  qsizetype count() const { return m_entries.size(); }
  bool isEmpty() const { return m_entries.isEmpty(); }
  const QString& at(qsizetype index) const { return m_entries.at(index); }
  const QStringList& items() const { return m_entries; }

 private:
  QCollator m_collator;
  QStringList m_entries;
};

}  // namespace quillmere
