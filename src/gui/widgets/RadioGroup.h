#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace quillmere {

// A framed column of exclusive choices, numbered from 0 in their order.
class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  // One radio button for each object name, in this order, row by row in as
  // many columns; the first is checked.
  explicit RadioGroup(const QStringList& itemNames, int columns = 1, QWidget* parent = nullptr);

  int count() const;
  QRadioButton* item(int index) const;
  int checkedIndex() const;
  // An index the group lacks checks the first item, as a stored value out of
  // range shows.
  void setCheckedIndex(int index);
  void setItemTexts(const QStringList& texts);

 private:
  QButtonGroup* m_items;
};

}  // namespace quillmere
