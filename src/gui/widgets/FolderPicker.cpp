#include "gui/widgets/FolderPicker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "gui/widgets/FileChooserChoice.h"

namespace quillmere {

QString pickerRoot() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) return desktop;
  return QDir::homePath();
}

QString pickerStartFolder(const QString& given) {
  const QString folder = given.trimmed();
  // A relative text would be taken against the working folder, which the
  // user does not see.
  if (folder.isEmpty() || QDir::isRelativePath(folder)) return pickerRoot();
  // A folder typed but not made yet, or gone since: the nearest one above
  // it that exists.
  QFileInfo info(QDir::cleanPath(folder));
  while (!info.isDir()) {
    const QString above = info.path();
    if (above == info.filePath()) return pickerRoot();
    info.setFile(above);
  }
  return info.filePath();
}

QString pickFolder(QWidget* parent, const FolderPickerOptions& options) {
  // In Qt's own dialog the read-only option only disables the new-folder
  // button (and renaming, deleting), so the button is hidden as well.
  QFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  applyFileChooser(dialog);
  dialog.setOption(QFileDialog::ReadOnly, !options.offerNewFolder);
  if (!options.offerNewFolder) {
    if (auto* button = dialog.findChild<QWidget*>(QStringLiteral("newFolderButton")))
      button->hide();
  }
  dialog.setDirectory(pickerStartFolder(options.startFolder));

  QString result;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    result = dialog.selectedFiles().constFirst();
  if (options.trailingSeparator && !result.isEmpty() && !result.endsWith(QLatin1Char('/')))
    result += QLatin1Char('/');
  return result;
}

}  // namespace quillmere
