#pragma once

#include "app/SourceFileList.h"

#include <QAbstractListModel>

namespace quillmere {

// The rows of the file-list view, fetched from the list on demand.
class TFileListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  TFileListModel(const TSourceFileList& files, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // Makes the rows match the list again.
  void Sync();

 private:
  const TSourceFileList& Files;
};

}  // namespace quillmere
