#include "gui/widgets/BrowseEdit.h"

#include <QEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace quillmere {

BrowseEdit::BrowseEdit(QWidget* parent) : QLineEdit(parent), m_button(new QToolButton(this)) {
  m_button->setObjectName(QStringLiteral("browseButton"));
  // Reachable with Tab, and Space presses it, as any button.
  m_button->setFocusPolicy(Qt::TabFocus);
  m_button->setCursor(Qt::ArrowCursor);
  m_button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  connect(m_button, &QToolButton::clicked, this, [this] {
    if (isVisible()) setFocus(Qt::OtherFocusReason);
    emit buttonClicked();
  });
  placeButton();
}

void BrowseEdit::setButtonCaptionVisible(bool visible) {
  m_buttonCaptionVisible = visible;
  m_button->setText(visible ? QStringLiteral("...") : QString());
  m_button->setToolButtonStyle(visible ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
}

QPixmap BrowseEdit::buttonGlyph() const {
  const QIcon icon = m_button->icon();
  return icon.isNull() ? QPixmap() : icon.pixmap(m_button->iconSize());
}

void BrowseEdit::setButtonGlyph(const QPixmap& glyph) {
  if (glyph.isNull()) return;
  m_button->setIcon(QIcon(glyph));
  // buttonGlyph() asks the icon for this size, so it has to follow the glyph.
  m_button->setIconSize(glyph.size());
}

void BrowseEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  placeButton();
}

void BrowseEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) m_button->setEnabled(isEnabled());
}

void BrowseEdit::placeButton() {
  // The button sits inside the frame at the right end, as wide as the box is
  // high; the right text margin keeps the text clear of it.
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  // With a frame of 2, a box of 200 by 24 gives side 24: the button starts at x 174 and is 24 wide
  // and 20 high.
  const int side = height();
  m_button->setGeometry(width() - frame - side, frame, side, std::max(0, height() - 2 * frame));
  setTextMargins(0, 0, side, 0);
}

}  // namespace quillmere
