#pragma once

#include <QWidget>

class QLabel;
class QRadioButton;

namespace quillmere {

// One row: "Line breaks:" and its two choices, each page's own breaks or
// CR LF throughout. A row rather than a framed group, so it fits under the
// destination group without making the preferences taller.
class LineBreakChoice : public QWidget {
  Q_OBJECT

 public:
  explicit LineBreakChoice(QWidget* parent = nullptr);

  bool keepsLineBreaks() const;
  void setKeepsLineBreaks(bool keep);

  // Captions in the interface language.
  void applyLanguage();

 private:
  QLabel* m_label;
  QRadioButton* m_keep;
  QRadioButton* m_crLf;
};

}  // namespace quillmere
