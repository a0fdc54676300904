/*
 * Builds a row whose stretch keeps the percentage at the left and the dry-run box and both buttons
 * at the right. The constructor leaves the box and buttons without text, so applyLanguage() has to
 * run before the panel is of use, and again after a change of language. Nothing is connected or
 * switched here: callers do that through the getters.
 */
#include "gui/RunPanel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "gui/ObjectName.h"
#include "i18n/Text.h"

namespace quillmere {

RunPanel::RunPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("runPanel"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  // The margins take 4 pixels above and below, leaving 36 less the frame for buttons at least 32
  // high.
  setFixedHeight(44);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 4, 10, 4);
  m_percentage = named(new QLabel(this), "percentageLabel");
  QFont percentFont = m_percentage->font();
  percentFont.setBold(true);
  percentFont.setPixelSize(19);
  m_percentage->setFont(percentFont);
  // Readable on light and dark themes alike.
  m_percentage->setForegroundRole(QPalette::Link);
  row->addWidget(m_percentage);
  row->addStretch();
  m_dryRun = named(new QCheckBox(this), "dryRunBox");
  row->addWidget(m_dryRun);
  m_startButton = named(new QPushButton(this), "startButton");
  m_startButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  m_stopButton = named(new QPushButton(this), "stopButton");
  m_stopButton->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
  for (QPushButton* button : {m_startButton, m_stopButton}) {
    button->setMinimumSize(198, 32);
    row->addWidget(button);
  }
}

void RunPanel::applyLanguage() {
  m_startButton->setText(uiText(Text::StartButton));
  m_stopButton->setText(uiText(Text::StopButton));
  m_dryRun->setText(uiText(Text::DryRunBox));
  m_dryRun->setToolTip(uiText(Text::DryRunHint));
}

}  // namespace quillmere
