#pragma once

#include <QGroupBox>

class QCheckBox;
class QRadioButton;

namespace quillmere {

class BrowseEdit;

// Where cleaned pages go: beside their sources, or into a folder of the
// user's, optionally rebuilding the source folders there. The folder box and
// the rebuild box are enabled only for a folder of the user's; the box's
// button picks a folder (with a new-folder button). The main window and the
// preferences dialog show the same group.
class DestinationGroup : public QGroupBox {
  Q_OBJECT

 public:
  // editMinimumWidth and rebuildIndent fit the group to its window.
  DestinationGroup(int editMinimumWidth, int rebuildIndent, QWidget* parent = nullptr);

  bool isSameFolderChosen() const;
  void setSameFolderChosen(bool same);
  QString targetFolder() const;
  void setTargetFolder(const QString& folder);
  bool rebuildsStructure() const;
  void setRebuildsStructure(bool rebuild);

  QRadioButton* sameFolderChoice() const { return m_sameFolder; }
  QRadioButton* ownFolderChoice() const { return m_ownFolder; }
  BrowseEdit* folderEdit() const { return m_folder; }
  QCheckBox* rebuildBox() const { return m_rebuild; }

  // Captions in the interface language.
  void applyLanguage();

 signals:
  // A choice became selected, the folder text changed, or the picker closed.
  void changed();

 private:
  void pickFolder();
  void updateEnabled();

  QRadioButton* m_sameFolder;
  QRadioButton* m_ownFolder;
  BrowseEdit* m_folder;
  QCheckBox* m_rebuild;
};

}  // namespace quillmere
