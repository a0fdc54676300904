#include "gui/MessageBox.h"

namespace quillmere {

namespace {

QMessageBox::Icon iconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information:
      return QMessageBox::Information;
    case MessageKind::Confirm:
      return QMessageBox::Question;
    case MessageKind::Warning:
      return QMessageBox::Warning;
    case MessageKind::Error:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

std::optional<MessageBox::Button> MessageBox::s_nextAnswer;

void MessageBox::setNextAnswer(Button answer) {
  s_nextAnswer = answer;
}

MessageBox::Button MessageBox::show(QWidget* parent, MessageKind kind, const QString& text,
                                    Buttons buttons, Button defaultButton) {
  if (s_nextAnswer) {
    const Button answer = *s_nextAnswer;
    s_nextAnswer.reset();
    return answer;
  }
  QMessageBox box(parent);
  box.setIcon(iconOf(kind));
  box.setWindowTitle(messageCaption(kind));
  // Texts quote tags such as '<Script ', which must not be read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  // Names and addresses in a box can be selected and copied.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box.setStandardButtons(buttons);
  box.setDefaultButton(defaultButton);
  if (buttons.testFlag(QMessageBox::Cancel)) box.setEscapeButton(QMessageBox::Cancel);
  return static_cast<Button>(box.exec());
}

void MessageBox::information(QWidget* parent, const QString& text) {
  show(parent, MessageKind::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBox::error(QWidget* parent, const QString& text) {
  show(parent, MessageKind::Error, text, QMessageBox::Ok, QMessageBox::Ok);
}

MessageBox::Button MessageBox::question(QWidget* parent, const QString& text,
                                        Button defaultButton) {
  return show(parent, MessageKind::Confirm, text, QMessageBox::Yes | QMessageBox::No,
              defaultButton);
}

}  // namespace quillmere
