/*
 * Stacks a label over a browse edit without outer margins and hands the keyboard focus on to the
 * edit.
 */
#include "gui/widgets/LabeledBrowseEdit.h"

#include <QBoxLayout>
#include <QLabel>

namespace quillmere {

LabeledBrowseEdit::LabeledBrowseEdit(QWidget* parent)
    : QWidget(parent),
      m_layout(new QVBoxLayout(this)),
      m_label(new QLabel(this)),
      m_edit(new BrowseEdit(this)) {
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(3);
  m_layout->addWidget(m_label);
  m_layout->addWidget(m_edit);
  // As buddy of the label, the box gets the focus when a shortcut marked with & in the caption is
  // pressed.
  m_label->setBuddy(m_edit);
  setFocusProxy(m_edit);
}

int LabeledBrowseEdit::labelSpacing() const {
  return m_layout->spacing();
}

void LabeledBrowseEdit::setLabelSpacing(int spacing) {
  m_layout->setSpacing(spacing);
}

}  // namespace quillmere
