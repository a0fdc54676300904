#pragma once

#include <QGroupBox>
#include <QStringList>

#include "gui/SourceFileList.h"

class QCheckBox;
class QFileDialog;
class QListView;
class QTabWidget;
class QToolButton;

namespace quillmere {

class FileListModel;
class LabeledBrowseEdit;
class RecentFolderButton;

// The main window's source: the pages on "Process by files" (a sorted list
// with buttons to add, remove and clear) or a folder on "Process by folder",
// searched with or without its subfolders. The widgets carry object names.
class SourceGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit SourceGroup(QWidget* parent = nullptr);

  bool isByFolder() const;
  void setByFolder(bool byFolder);

  const SourceFileList& files() const { return m_files; }
  // Adds pages to the list (sorted, no duplicates) and shows them.
  void addFiles(const QStringList& files);

  QString folder() const;
  void setFolder(const QString& folder);
  bool includesSubfolders() const;
  // The folder search looks for web archives (.warc, .warc.gz), not pages.
  bool searchesArchives() const;
  // Offers the folders of the last runs beside the folder box.
  RecentFolderButton* recentFolders() const { return m_recentFolders; }

  // Captions and hints in the interface language.
  void applyLanguage();

 signals:
  // The page changed, the list changed, the folder was typed, or the folder
  // picker closed.
  void changed();

 private:
  QWidget* createFilesPage();
  QWidget* createFolderPage();
  void addFilesFromDialog();
  void removeSelectedFile();
  void clearFiles();
  void pickFolder();
  void syncFileList();

  QTabWidget* m_tabs = nullptr;
  QWidget* m_filesPage = nullptr;
  QListView* m_fileList = nullptr;
  QToolButton* m_addFilesButton = nullptr;
  QToolButton* m_removeFileButton = nullptr;
  QToolButton* m_clearListButton = nullptr;
  QWidget* m_folderPage = nullptr;
  LabeledBrowseEdit* m_folder = nullptr;
  RecentFolderButton* m_recentFolders = nullptr;
  QCheckBox* m_includeSubfolders = nullptr;
  QCheckBox* m_searchArchives = nullptr;
  QFileDialog* m_addFilesDialog = nullptr;
  bool m_addFilesOpened = false;  // the dialog keeps the folder it was left in
  SourceFileList m_files;
  FileListModel* m_fileModel = nullptr;
};

}  // namespace quillmere
