/*
 * Shows modal message boxes, each set up by prepare and run with exec, which returns once the user
 * has answered. Before building a box, show and errorOfferingCopy look at the shared s_nextAnswer;
 * if it is set, they use it up and display nothing. The shorter calls for information, errors and
 * questions all go through show.
 */
#include "gui/MessageBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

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
  // Reached only by a value outside the enumeration. Without a default label, compilers can warn
  // when a new kind is not handled above.
  return QMessageBox::NoIcon;
}

void prepare(QMessageBox& box, MessageKind kind, const QString& text,
             QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
  box.setIcon(iconOf(kind));
  box.setWindowTitle(messageCaption(kind));
  // Texts quote tags such as '<Script ', which must not be read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  // Names and addresses in a box can be selected and copied.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  box.setStandardButtons(buttons);
  box.setDefaultButton(defaultButton);
  // Without Cancel, Qt picks the button for Esc itself: the only button, or No beside Yes.
  if (buttons.testFlag(QMessageBox::Cancel)) box.setEscapeButton(QMessageBox::Cancel);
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
    // Cleared at once, so one prepared answer serves one box and the next is shown again.
    s_nextAnswer.reset();
    return answer;
  }
  QMessageBox box(parent);
  prepare(box, kind, text, buttons, defaultButton);
  // Only standard buttons are added on this path, so the result of exec is one of their values.
  return static_cast<Button>(box.exec());
}

void MessageBox::information(QWidget* parent, const QString& text) {
  show(parent, MessageKind::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBox::error(QWidget* parent, const QString& text) {
  show(parent, MessageKind::Error, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBox::errorOfferingCopy(QWidget* parent, const QString& text, const QString& copyCaption,
                                   const QString& toCopy) {
  if (s_nextAnswer) {
    // The prepared answer counts as used whatever its value, and the clipboard is left alone.
    s_nextAnswer.reset();
    return;
  }
  QMessageBox box(parent);
  prepare(box, MessageKind::Error, text, QMessageBox::Ok, QMessageBox::Ok);
  QPushButton* copy = box.addButton(copyCaption, QMessageBox::ActionRole);
  copy->setObjectName(QStringLiteral("copyButton"));
  box.exec();
  // For a button added by hand the result of exec is not a standard value, so the button itself is
  // compared, while the box still owns it.
  if (box.clickedButton() == copy) QGuiApplication::clipboard()->setText(toCopy);
}

MessageBox::Button MessageBox::question(QWidget* parent, const QString& text,
                                        Button defaultButton) {
  return show(parent, MessageKind::Confirm, text, QMessageBox::Yes | QMessageBox::No,
              defaultButton);
}

}  // namespace quillmere
