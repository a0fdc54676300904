#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace quillmere {

// The pages a run changed (or, after a dry run, would change), one a line as
// the command line's --list gives them: read-only, but selectable and
// copyable, with a button that copies them all.
class ChangedPagesDialog : public QDialog {
  Q_OBJECT

 public:
  ChangedPagesDialog(const QStringList& pages, bool dryRun, QWidget* parent = nullptr);

  QString listText() const;

 private:
  QPlainTextEdit* m_list;
};

}  // namespace quillmere
