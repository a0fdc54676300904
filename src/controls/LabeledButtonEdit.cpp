/*
 * Stacks a label and an edit box in one layout without margins, and turns later position and
 * spacing calls into changes of that layout.
 */
#include "controls/LabeledButtonEdit.h"

#include <QBoxLayout>
#include <QLabel>

namespace quillmere {

TlmLabeledButtonEdit::TlmLabeledButtonEdit(QWidget* parent)
    : QWidget(parent),
      FLayout(new QBoxLayout(QBoxLayout::TopToBottom, this)),
      FLabel(new QLabel(this)),
      FEdit(new TlmButtonEdit(this)) {
  FLayout->setContentsMargins(0, 0, 0, 0);
  FLayout->setSpacing(3);
  FLayout->addWidget(FLabel);
  FLayout->addWidget(FEdit);
  // A mnemonic in the label's text, such as "&Folder", then moves the focus to the box.
  FLabel->setBuddy(FEdit);
  setFocusProxy(FEdit);
}

void TlmLabeledButtonEdit::SetLabelPosition(TLabelPosition position) {
  FLabelPosition = position;
  // The label was added first, so it comes before the box in either direction.
  FLayout->setDirection(position == TLabelPosition::Above ? QBoxLayout::TopToBottom
                                                          : QBoxLayout::LeftToRight);
}

int TlmLabeledButtonEdit::LabelSpacing() const {
  return FLayout->spacing();
}

void TlmLabeledButtonEdit::SetLabelSpacing(int spacing) {
  FLayout->setSpacing(spacing);
}

}  // namespace quillmere
