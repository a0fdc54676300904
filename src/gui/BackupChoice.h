#pragma once

#include "core/batch/BackupName.h"
#include "gui/widgets/ChoiceRow.h"

class QLabel;
class QLineEdit;

namespace quillmere {

// How the original of a page rewritten in place is kept, as the command
// line's --backup and --suffix: none, simple, numbered or existing, and the
// suffix of simple backups (its box enabled only where it is used).
class BackupChoice : public ChoiceRow {
  Q_OBJECT

 public:
  explicit BackupChoice(QWidget* parent = nullptr);

  BackupControl control() const;
  void setControl(BackupControl control);
  QString suffix() const;
  void setSuffix(const QString& suffix);
  QLineEdit* suffixEdit() const { return m_suffix; }

  void applyLanguage();

 private:
  void updateSuffix();

  QLabel* m_suffixLabel;
  QLineEdit* m_suffix;
};

}  // namespace quillmere
