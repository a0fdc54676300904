#pragma once

#include <QCollator>
#include <QStringList>

namespace quillmere {

// The pages of a run by files: kept sorted by a case-insensitive comparison
// of the user's locale; an entry equal to one already there, ignoring case,
// is not added again.
class TSourceFileList {
 public:
  TSourceFileList();

  // false when an equal entry is already there.
  bool Add(const QString& fileName);
  // false when index is out of range.
  bool Delete(qsizetype index);
  void Clear() { Entries.clear(); }

  qsizetype Count() const { return Entries.size(); }
  bool IsEmpty() const { return Entries.isEmpty(); }
  const QString& At(qsizetype index) const { return Entries.at(index); }
  const QStringList& Items() const { return Entries; }

 private:
  QCollator Collator;
  QStringList Entries;
};

}  // namespace quillmere
