#pragma once

#include <QStringList>
#include <QWidget>

#include <array>
#include <cstddef>

class QComboBox;
class QLabel;

namespace quillmere {

// One row: a label and a drop-down list of choices, the label's mnemonic
// taking the keyboard to the list. Small enough for a window that must fit a
// small screen, where a group of radio buttons would not.
class ChoiceRow : public QWidget {
  Q_OBJECT

 public:
  // The object names of the label and the list; count choices.
  ChoiceRow(const QString& labelName, const QString& boxName, int count, QWidget* parent = nullptr);

  QLabel* label() const { return m_label; }
  QComboBox* box() const { return m_box; }
  int currentIndex() const;
  void setCurrentIndex(int index);
  // The label, the choices in their order and the list's tooltip.
  void setTexts(const QString& label, const QStringList& choices, const QString& hint = {});

 protected:
  // The value of the current choice, values listing them in their order on
  // screen; and the choice of a value (the first for one not listed).
  template <typename Value, std::size_t N>
  Value currentValue(const std::array<Value, N>& values) const {
    const int place = currentIndex();
    return place >= 0 && place < static_cast<int>(N) ? values[static_cast<std::size_t>(place)]
                                                     : values.front();
  }
  template <typename Value, std::size_t N>
  void setCurrentValue(const std::array<Value, N>& values, Value value) {
    int place = 0;
    for (std::size_t i = 0; i < N; ++i) {
      if (values[i] == value) place = static_cast<int>(i);
    }
    setCurrentIndex(place);
  }

 private:
  QLabel* m_label;
  QComboBox* m_box;
};

}  // namespace quillmere
