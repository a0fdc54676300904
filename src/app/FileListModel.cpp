/*
 * Presents a file list as the rows of a view. The model keeps a reference and copies nothing, so
 * the list must stay alive while rows are read, and a change to it needs a Sync.
 */
#include "app/FileListModel.h"

#include <QDir>

namespace quillmere {

TFileListModel::TFileListModel(const TSourceFileList& files, QObject* parent)
    : QAbstractListModel(parent), Files(files) {}

int TFileListModel::rowCount(const QModelIndex& parent) const {
  // Rows have no children, so a valid parent reports none.
  return parent.isValid() ? 0 : static_cast<int>(Files.Count());
}

QVariant TFileListModel::data(const QModelIndex& index, int role) const {
  // A row the list no longer holds stays blank.
  if (role != Qt::DisplayRole || !index.isValid() || Files.IsEmpty() ||
      index.row() >= Files.Count())
    return {};
  return QDir::toNativeSeparators(Files.At(index.row()));
}

void TFileListModel::Sync() {
  beginResetModel();
  endResetModel();
}

}  // namespace quillmere
