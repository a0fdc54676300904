/*
 * Pairs a label with a drop-down list whose number of entries is fixed at construction, before
 * their texts are known; setTexts() fills them in later.
 */
#include "gui/widgets/ChoiceRow.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace quillmere {

ChoiceRow::ChoiceRow(const QString& labelName, const QString& boxName, int count, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(this)), m_box(new QComboBox(this)) {
  m_label->setObjectName(labelName);
  m_box->setObjectName(boxName);
  m_label->setBuddy(m_box);
  for (int i = 0; i < count; ++i) m_box->addItem(QString());
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(m_label);
  row->addWidget(m_box);
  row->addStretch();
}

int ChoiceRow::currentIndex() const {
  return m_box->currentIndex();
}

void ChoiceRow::setCurrentIndex(int index) {
  m_box->setCurrentIndex(index);
}

void ChoiceRow::setTexts(const QString& label, const QStringList& choices, const QString& hint) {
  m_label->setText(label);
  // Texts are replaced in place, so the current index stays. Surplus texts are dropped; with two
  // texts for three entries the third keeps its old one.
  for (int i = 0; i < m_box->count() && i < choices.size(); ++i) m_box->setItemText(i, choices[i]);
  m_box->setToolTip(hint);
}

}  // namespace quillmere
