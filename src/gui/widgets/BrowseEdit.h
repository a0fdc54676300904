#pragma once

#include <QLineEdit>
#include <QPixmap>

class QToolButton;

namespace quillmere {

// An edit box with a small button at its right end, as square as the box is
// high, for picking what goes into the box; text never runs under the button.
// The button takes no focus: a click gives the focus to the box and then
// emits buttonClicked(). Disabling the box disables its button.
class BrowseEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit BrowseEdit(QWidget* parent = nullptr);

  bool isButtonCaptionVisible() const { return m_buttonCaptionVisible; }
  // true shows "..." on the button, false no caption.
  void setButtonCaptionVisible(bool visible);

  QPixmap buttonGlyph() const;
  // A picture that cannot be used leaves the old one.
  void setButtonGlyph(const QPixmap& glyph);

  QToolButton* button() const { return m_button; }

 signals:
  void buttonClicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void placeButton();

  QToolButton* m_button;
  bool m_buttonCaptionVisible = false;
};

}  // namespace quillmere
