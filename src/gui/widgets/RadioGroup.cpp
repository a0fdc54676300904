/*
 * Keeps the exclusive choices in a button group whose ids are their positions, so an id serves as
 * the index in all the methods.
 */
#include "gui/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

namespace quillmere {

RadioGroup::RadioGroup(const QStringList& itemNames, int columns, QWidget* parent)
    : QGroupBox(parent), m_items(new QButtonGroup(this)) {
  auto* grid = new QGridLayout(this);
  grid->setVerticalSpacing(4);
  // The place is divided by this, so zero or less becomes one column.
  columns = std::max(columns, 1);
  for (const QString& name : itemNames) {
    auto* item = new QRadioButton(this);
    item->setObjectName(name);
    // Counted before the button joins the group: with two columns the fourth gets id 3 and lands
    // in row 1, column 1.
    const int place = static_cast<int>(m_items->buttons().size());
    m_items->addButton(item, place);
    grid->addWidget(item, place / columns, place % columns);
  }
  if (!itemNames.isEmpty()) item(0)->setChecked(true);
}

int RadioGroup::count() const {
  return static_cast<int>(m_items->buttons().size());
}

// Null when no button has this index.
QRadioButton* RadioGroup::item(int index) const {
  return qobject_cast<QRadioButton*>(m_items->button(index));
}

int RadioGroup::checkedIndex() const {
  return m_items->checkedId();
}

void RadioGroup::setCheckedIndex(int index) {
  QRadioButton* chosen = item(index);
  (chosen ? chosen : item(0))->setChecked(true);
}

void RadioGroup::setItemTexts(const QStringList& texts) {
  for (int i = 0; i < count() && i < texts.size(); ++i) item(i)->setText(texts[i]);
}

}  // namespace quillmere
