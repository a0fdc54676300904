#pragma once

#include <QAbstractListModel>

#include "gui/SourceFileList.h"

namespace quillmere {

// The rows of the file-list view, fetched from the list on demand.
class FileListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  FileListModel(const SourceFileList& files, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // Makes the rows match the list again.
  void sync();

 private:
  const SourceFileList& m_files;
};

}  // namespace quillmere
