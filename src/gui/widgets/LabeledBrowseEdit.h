#pragma once

#include <QWidget>

#include "gui/widgets/BrowseEdit.h"

class QLabel;
class QVBoxLayout;

namespace quillmere {

// A browse edit with a caption label above it. Label and box are one widget
// so that layouts place them together; disabling it greys both.
class LabeledBrowseEdit : public QWidget {
  Q_OBJECT

 public:
  explicit LabeledBrowseEdit(QWidget* parent = nullptr);

  QLabel* label() const { return m_label; }
  BrowseEdit* edit() const { return m_edit; }

  int labelSpacing() const;
  void setLabelSpacing(int spacing);

  QString text() const { return m_edit->text(); }
  void setText(const QString& text) { m_edit->setText(text); }

 private:
  QVBoxLayout* m_layout;
  QLabel* m_label;
  BrowseEdit* m_edit;
};

}  // namespace quillmere
