/*
 * Text, glyph, caption and click handler calls pass straight to the inner edit, which holds that
 * state, while label position and spacing act on the layout.
 */
#pragma once

#include "controls/ButtonEdit.h"

#include <QWidget>

class QLabel;
class QBoxLayout;

namespace quillmere {

// A browse-button edit with a caption label beside it. Label and box are one
// widget so that Qt layouts place them together.
class TlmLabeledButtonEdit : public QWidget {
  Q_OBJECT

 public:
  enum class TLabelPosition { Above, Left };

  explicit TlmLabeledButtonEdit(QWidget* parent = nullptr);

  // Both children belong to this widget through Qt's parent links, so callers must not delete
  // them.
  QLabel* EditLabel() const { return FLabel; }
  TlmButtonEdit* Edit() const { return FEdit; }

  TLabelPosition LabelPosition() const { return FLabelPosition; }
  void SetLabelPosition(TLabelPosition position);
  int LabelSpacing() const;
  void SetLabelSpacing(int spacing);

  QString text() const { return FEdit->text(); }
  void setText(const QString& text) { FEdit->setText(text); }

  bool ButtonCaptionVisible() const { return FEdit->ButtonCaptionVisible(); }
  void SetButtonCaptionVisible(bool visible) { FEdit->SetButtonCaptionVisible(visible); }
  QPixmap ButtonGlyph() const { return FEdit->ButtonGlyph(); }
  void SetButtonGlyph(const QPixmap& glyph) { FEdit->SetButtonGlyph(glyph); }
  // The handler gets the inner tool button as sender, not this widget.
  void SetOnButtonClick(TlmButtonEdit::ButtonClickHandler handler) {
    FEdit->SetOnButtonClick(std::move(handler));
  }

 private:
  QBoxLayout* FLayout;
  QLabel* FLabel;
  TlmButtonEdit* FEdit;
  // Must match the TopToBottom direction the constructor gives the layout.
  TLabelPosition FLabelPosition = TLabelPosition::Above;
};

}  // namespace quillmere
