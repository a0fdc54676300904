/*
 * Shows modal message boxes described by numeric flags and returns numeric answers. ShowMessageBox
 * decodes the flags into an icon and a list of button and answer pairs, takes the caption from the
 * language file, and translates the pressed button back through the same list. The short helpers
 * merely choose the kind and flags.
 */
#include "settings/lmMsgbox.h"

#include "settings/lmLangMisc.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>
#include <vector>

namespace quillmere {

namespace {

// The lowest four bits choose the buttons and the next four the icon: 0x43 means Yes, No and
// Cancel with the information icon.
constexpr std::uint32_t kButtonMask = 0x0F;
constexpr std::uint32_t kIconMask = 0xF0;

QMessageBox::Icon IconOf(std::uint32_t flags) {
  switch (flags & kIconMask) {
    case mb::IconHand:
      return QMessageBox::Critical;
    case mb::IconQuestion:
      return QMessageBox::Question;
    case mb::IconExclamation:
      return QMessageBox::Warning;
    case mb::IconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

std::uint32_t KindIcon(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information:
      return mb::IconInformation;
    case MessageKind::Confirm:
      return mb::IconQuestion;
    case MessageKind::Warning:
      return mb::IconExclamation;
    case MessageKind::Error:
      return mb::IconHand;
  }
  // Reached when a number outside the enumeration was cast to MessageKind.
  return mb::IconInformation;
}

// The buttons of a flag set, each with the answer it gives.
std::vector<std::pair<QMessageBox::StandardButton, int>> ButtonsOf(std::uint32_t flags) {
  switch (flags & kButtonMask) {
    case mb::OkCancel:
      return {{QMessageBox::Ok, IdOk}, {QMessageBox::Cancel, IdCancel}};
    case mb::AbortRetryIgnore:
      return {{QMessageBox::Abort, IdAbort},
              {QMessageBox::Retry, IdRetry},
              {QMessageBox::Ignore, IdIgnore}};
    case mb::YesNoCancel:
      return {{QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}, {QMessageBox::Cancel, IdCancel}};
    case mb::YesNo:
      return {{QMessageBox::Yes, IdYes}, {QMessageBox::No, IdNo}};
    case mb::RetryCancel:
      return {{QMessageBox::Retry, IdRetry}, {QMessageBox::Cancel, IdCancel}};
    default:
      return {{QMessageBox::Ok, IdOk}};
  }
}

}  // namespace

QString BuiltInCaption(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information:
      return QStringLiteral("Information");
    case MessageKind::Confirm:
      return QStringLiteral("Confirm");
    case MessageKind::Warning:
      return QStringLiteral("Warning");
    case MessageKind::Error:
      return QStringLiteral("Error");
  }
  return {};
}

int ShowMessageBox(const QString& text, MessageKind kind, std::uint32_t flags) {
  // IconExclamation needs no test of its own: 0x30 shares its bits with IconHand and IconQuestion.
  if ((flags & (mb::IconHand | mb::IconQuestion | mb::IconInformation)) == 0)
    flags |= KindIcon(kind);
  // A modal Qt box always comes to the front, which is what the flag asks.
  flags |= mb::SetForeground;
  const QString caption = ReadLanguageText(static_cast<int>(kind), BuiltInCaption(kind));

  QMessageBox box(QApplication::activeWindow());
  box.setIcon(IconOf(flags));
  box.setWindowTitle(caption);
  // Texts quote tags such as '<Script ', which must not be read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  const auto buttons = ButtonsOf(flags);
  QMessageBox::StandardButtons set;
  for (const auto& button : buttons) set |= button.first;
  box.setStandardButtons(set);
  // The first pair in the list is the default button, so the order in ButtonsOf matters.
  box.setDefaultButton(buttons.front().first);
  // Esc and closing the box then count as Cancel. For a Yes and No box, Qt itself takes No as the
  // escape button.
  if (set.testFlag(QMessageBox::Cancel)) box.setEscapeButton(QMessageBox::Cancel);
  const int pressed = box.exec();
  for (const auto& button : buttons)
    if (button.first == pressed) return button.second;
  // Covers a result that matches no listed button: Cancel if the box has one, otherwise the first
  // answer.
  return set.testFlag(QMessageBox::Cancel) ? IdCancel : buttons.front().second;
}

void ShowInformation(const QString& text) {
  ShowMessageBox(text, MessageKind::Information, mb::Ok);
}

void ShowError(const QString& text) {
  ShowMessageBox(text, MessageKind::Error, mb::Ok | mb::IconHand);
}

int AskConfirmation(const QString& text, bool withCancel) {
  return ShowMessageBox(text, MessageKind::Confirm, withCancel ? mb::YesNoCancel : mb::YesNo);
}

}  // namespace quillmere
