/*
 * Keeps the latest result and acts on it when a button is clicked. showResult() stores the folder,
 * the pages and the dry-run flag before it shows the row, and the click handlers read those
 * members. clearResult() hides the row first, then empties the folder and the pages.
 */
#include "gui/RunResultBar.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QUrl>

#include "gui/ChangedPagesDialog.h"
#include "gui/DesktopOpener.h"
#include "i18n/Text.h"

namespace quillmere {

RunResultBar::RunResultBar(QWidget* parent)
    : QWidget(parent), m_openButton(new QPushButton(this)), m_pagesButton(new QPushButton(this)) {
  setObjectName(QStringLiteral("runResultBar"));
  m_openButton->setObjectName(QStringLiteral("openDestinationButton"));
  m_pagesButton->setObjectName(QStringLiteral("showChangedPagesButton"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch();
  row->addWidget(m_pagesButton);
  row->addWidget(m_openButton);
  connect(m_openButton, &QPushButton::clicked, this, &RunResultBar::openFolder);
  connect(m_pagesButton, &QPushButton::clicked, this, &RunResultBar::showPages);
  // An explicit hide keeps the row out of sight when its parent is shown.
  hide();
}

void RunResultBar::showResult(const QString& folder, const QStringList& pages, bool dryRun) {
  m_folder = folder;
  m_pages = pages;
  m_dryRun = dryRun;
  // An empty folder removes its button from the row, while an empty page list only greys the
  // other.
  m_openButton->setVisible(!folder.isEmpty());
  m_pagesButton->setEnabled(!pages.isEmpty());
  show();
}

void RunResultBar::clearResult() {
  hide();
  m_folder.clear();
  m_pages.clear();
}

void RunResultBar::applyLanguage() {
  m_openButton->setText(uiText(Text::OpenDestinationButton));
  m_pagesButton->setText(uiText(Text::ShowChangedPagesButton));
}

void RunResultBar::openFolder() {
  openLink(QUrl::fromLocalFile(m_folder).toString(QUrl::FullyEncoded), LinkFailure::Report);
}

void RunResultBar::showPages() {
  ChangedPagesDialog dialog(m_pages, m_dryRun, window());
  dialog.exec();
}

}  // namespace quillmere
