#pragma once

#include <QStringList>
#include <QToolButton>

class QMenu;

namespace quillmere {

// A small arrow button beside a folder box that offers the folders of the
// last runs in a menu, most recent first. Folders that are gone by the time
// the menu opens are left out of it; a chosen one is emitted.
class RecentFolderButton : public QToolButton {
  Q_OBJECT

 public:
  explicit RecentFolderButton(QWidget* parent = nullptr);

  void setFolders(const QStringList& folders) { m_folders = folders; }
  const QStringList& folders() const { return m_folders; }
  // The tooltip and the empty menu's line.
  void setTexts(const QString& hint, const QString& none);
  QMenu* folderMenu() const { return m_menu; }

 signals:
  void folderChosen(const QString& folder);

 private:
  void fillMenu();

  QMenu* m_menu;
  QStringList m_folders;
  QString m_noneText;
};

}  // namespace quillmere
