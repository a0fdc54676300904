#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quillmere {

// A folder chooser that lists folders by their bytes (listSubfolders()), so
// it shows folders whose names are no UTF-8, which Qt's own file dialog
// passes over. A path box (Enter goes to the folder typed, or takes it when
// it is the one shown), the subfolders (double-click or Enter opens one,
// Backspace goes up), Up, Home and Desktop, and "New folder" when offered.
class FolderDialog : public QDialog {
  Q_OBJECT

 public:
  FolderDialog(QWidget* parent, const QString& startFolder, bool offerNewFolder);

  // The folder whose subfolders are listed.
  QString folder() const { return m_folder; }
  void showFolder(const QString& folder);
  // What OK took: the folder typed into the path box, else the subfolder
  // selected, else the folder shown. Empty before OK.
  QString chosenFolder() const { return m_chosen; }

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The existing folder the path box names (relative to the folder shown),
  // or an empty text.
  QString typedFolder() const;
  void takePathBox();
  void openCurrent();
  void goUp();
  void makeNewFolder();
  void list(const QString& current);

  QLineEdit* m_pathBox = nullptr;
  QListWidget* m_subfolders = nullptr;
  QCheckBox* m_showHidden = nullptr;
  QString m_folder;
  QString m_chosen;
};

}  // namespace quillmere
