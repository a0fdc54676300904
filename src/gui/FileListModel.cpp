#include "gui/FileListModel.h"

namespace quillmere {

FileListModel::FileListModel(const SourceFileList& files, QObject* parent)
    : QAbstractListModel(parent), m_files(files) {}

int FileListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_files.count());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  // A row the list no longer holds stays blank.
  if (!index.isValid() || index.row() >= m_files.count()) return {};
  // The whole name also as a tooltip: a narrow list shows its end only.
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  return m_files.at(index.row());
}

void FileListModel::sync() {
  // A reset makes attached views ask for everything again, and they lose their selection with it.
  beginResetModel();
  endResetModel();
}

}  // namespace quillmere
