#pragma once

#include <QLineEdit>
#include <QPixmap>

#include <functional>

class QToolButton;

namespace quillmere {

// An edit box with a small button at its right end, as square as the box is
// high; text never runs under the button. The button takes no focus.
class TlmButtonEdit : public QLineEdit {
  Q_OBJECT

 public:
  // Called with the button as sender.
  using ButtonClickHandler = std::function<void(QObject* sender)>;

  explicit TlmButtonEdit(QWidget* parent = nullptr);

  bool ButtonCaptionVisible() const { return FButtonCaptionVisible; }
  // true shows "..." on the button, false no caption.
  void SetButtonCaptionVisible(bool visible);

  QPixmap ButtonGlyph() const;
  void SetButtonGlyph(const QPixmap& glyph);

  void SetOnButtonClick(ButtonClickHandler handler) { OnButtonClick = std::move(handler); }

  QToolButton* Button() const { return FButton; }

 protected:
  // What a click does when no handler is set; nothing here.
  virtual void DoButtonClick() {}

  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ButtonClick();
  void PlaceButton();

  QToolButton* FButton;
  bool FButtonCaptionVisible = false;
  ButtonClickHandler OnButtonClick;
};

}  // namespace quillmere
