/*
 * Builds the dialog in its constructor: a heading with the page count, the paths in a text box,
 * and buttons to copy and close. The dialog keeps no list besides the text box, so copying reads
 * it back through listText. Texts are fetched once, so a later language change does not reach an
 * open dialog.
 */
#include "gui/ChangedPagesDialog.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "i18n/Text.h"

namespace quillmere {

ChangedPagesDialog::ChangedPagesDialog(const QStringList& pages, bool dryRun, QWidget* parent)
    : QDialog(parent), m_list(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("changedPagesDialog"));
  setWindowTitle(uiText(Text::ChangedPagesTitle));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(
      uiText(dryRun ? Text::WouldChangePagesHeading : Text::ChangedPagesHeading, {pages.size()}),
      this);
  heading->setObjectName(QStringLiteral("changedPagesHeading"));
  heading->setBuddy(m_list);
  layout->addWidget(heading);
  m_list->setObjectName(QStringLiteral("changedPagesList"));
  m_list->setReadOnly(true);
  // Comes after setReadOnly, which sets interaction flags of its own; the keyboard flag lets the
  // list be selected without a mouse.
  m_list->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Long paths stay whole on their line, as a list to copy should.
  m_list->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_list->setPlainText(pages.join(QLatin1Char('\n')));
  layout->addWidget(m_list, 1);

  auto* buttons = new QHBoxLayout;
  auto* copy = new QPushButton(uiText(Text::CopyButton), this);
  copy->setObjectName(QStringLiteral("copyPagesButton"));
  auto* close = new QPushButton(uiText(Text::CloseButton), this);
  close->setObjectName(QStringLiteral("closePagesButton"));
  close->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(copy);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  // Takes the whole list, whatever is selected, and leaves the dialog open.
  connect(copy, &QPushButton::clicked, this,
          [this] { QGuiApplication::clipboard()->setText(listText()); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  resize(560, 320);
}

QString ChangedPagesDialog::listText() const {
  const QString text = m_list->toPlainText();
  // The last line is ended too, so two pages give two line breaks; an empty list stays empty
  // instead of becoming one blank line.
  return text.isEmpty() ? text : text + QLatin1Char('\n');
}

}  // namespace quillmere
