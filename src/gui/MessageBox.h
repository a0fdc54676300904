#pragma once

#include <QMessageBox>
#include <QString>

#include <optional>

#include "i18n/MessageCaption.h"

namespace quillmere {

// The program's message boxes, modal over their parent. The kind gives the
// icon and the caption (from the language file, else the built-in English
// one); texts are shown as they stand, never read as markup.
class MessageBox {
 public:
  using Button = QMessageBox::StandardButton;
  using Buttons = QMessageBox::StandardButtons;

  static void information(QWidget* parent, const QString& text);
  static void error(QWidget* parent, const QString& text);
  // Yes and No; Enter presses defaultButton, Esc No. Returns Yes or No.
  static Button question(QWidget* parent, const QString& text, Button defaultButton);
  // An error whose box offers, beside OK, a button that puts toCopy on the
  // clipboard (and closes the box).
  static void errorOfferingCopy(QWidget* parent, const QString& text, const QString& copyCaption,
                                const QString& toCopy);
  // Any kind with any of Qt's buttons; returns the button pressed.
  static Button show(QWidget* parent, MessageKind kind, const QString& text, Buttons buttons,
                     Button defaultButton);

  // Test hook: the next box is not shown and gives this answer.
  static void setNextAnswer(Button answer);

 private:
  static std::optional<Button> s_nextAnswer;
};

}  // namespace quillmere
