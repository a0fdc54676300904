/*
 * Fills the menu anew each time it is about to show, so setFolders() and setTexts() only store
 * their values.
 */
#include "gui/widgets/RecentFolderButton.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace quillmere {

RecentFolderButton::RecentFolderButton(QWidget* parent)
    : QToolButton(parent), m_menu(new QMenu(this)) {
  setArrowType(Qt::DownArrow);
  setPopupMode(QToolButton::InstantPopup);
  setFocusPolicy(Qt::TabFocus);
  setMenu(m_menu);
  m_menu->setObjectName(QStringLiteral("recentFolderMenu"));
  connect(m_menu, &QMenu::aboutToShow, this, &RecentFolderButton::fillMenu);
}

void RecentFolderButton::setTexts(const QString& hint, const QString& none) {
  setToolTip(hint);
  setAccessibleName(hint);
  m_noneText = none;
}

void RecentFolderButton::fillMenu() {
  m_menu->clear();
  for (const QString& folder : m_folders) {
    if (!QFileInfo(folder).isDir()) continue;
    // No mnemonic is read into a folder's name.
    QAction* entry =
        m_menu->addAction(QString(folder).replace(QLatin1Char('&'), QStringLiteral("&&")));
    entry->setToolTip(folder);
    // Captures the plain folder, since the entry's own text has its ampersands doubled.
    connect(entry, &QAction::triggered, this, [this, folder] { emit folderChosen(folder); });
  }
  // Reached with no folders set and also when all of them are gone; the line is disabled, so it
  // cannot be chosen.
  if (m_menu->isEmpty()) m_menu->addAction(m_noneText)->setEnabled(false);
}

}  // namespace quillmere
