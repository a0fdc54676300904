#include "controls/ButtonEdit.h"

#include <QEvent>
#include <QStyle>
#include <QToolButton>

namespace quillmere {

TlmButtonEdit::TlmButtonEdit(QWidget* parent) : QLineEdit(parent), FButton(new QToolButton(this)) {
  FButton->setFocusPolicy(Qt::NoFocus);
  FButton->setCursor(Qt::ArrowCursor);
  FButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
  connect(FButton, &QToolButton::clicked, this, [this] { ButtonClick(); });
  PlaceButton();
}

void TlmButtonEdit::SetButtonCaptionVisible(bool visible) {
  FButtonCaptionVisible = visible;
  FButton->setText(visible ? QStringLiteral("...") : QString());
  FButton->setToolButtonStyle(visible ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

QPixmap TlmButtonEdit::ButtonGlyph() const {
  const QIcon icon = FButton->icon();
  return icon.isNull() ? QPixmap() : icon.pixmap(FButton->iconSize());
}

void TlmButtonEdit::SetButtonGlyph(const QPixmap& glyph) {
  // A picture that cannot be used leaves the old one.
  if (glyph.isNull()) return;
  FButton->setIcon(QIcon(glyph));
  FButton->setIconSize(glyph.size());
}

void TlmButtonEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  PlaceButton();
}

void TlmButtonEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) FButton->setEnabled(isEnabled());
}

void TlmButtonEdit::ButtonClick() {
  if (isVisible()) setFocus(Qt::OtherFocusReason);
  if (OnButtonClick)
    OnButtonClick(FButton);
  else
    DoButtonClick();
}

void TlmButtonEdit::PlaceButton() {
  // The button sits inside the frame at the right end, as wide as the box is
  // high; the right text margin keeps the text clear of it.
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  const int side = height();
  FButton->setGeometry(width() - frame - side, frame, side, std::max(0, height() - 2 * frame));
  setTextMargins(0, 0, side, 0);
}

}  // namespace quillmere
