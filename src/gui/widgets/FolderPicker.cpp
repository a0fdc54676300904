#include "gui/widgets/FolderPicker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillmere {

namespace {

QString startFolderOf(const QString& given) {
  const QString trimmed = given.trimmed();
  if (trimmed.isEmpty() || !QFileInfo(trimmed).isDir()) return pickerRoot();
  QString folder = given;
  if (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

}  // namespace

QString pickerRoot() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) return desktop;
  return QDir::homePath();
}

QString pickFolder(QWidget* parent, const FolderPickerOptions& options) {
  // Qt's own dialog, since only it can go without the new-folder button and
  // shows the chosen path in its location field. Its read-only option only
  // disables that button (and renaming, deleting), so it is hidden as well.
  QFileDialog dialog(parent);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::ReadOnly, !options.offerNewFolder);
  if (!options.offerNewFolder) {
    if (auto* button = dialog.findChild<QWidget*>(QStringLiteral("newFolderButton")))
      button->hide();
  }
  dialog.setDirectory(startFolderOf(options.startFolder));

  QString result;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    result = dialog.selectedFiles().constFirst();
  if (options.trailingSeparator && !result.isEmpty() && !result.endsWith(QLatin1Char('/')))
    result += QLatin1Char('/');
  return result;
}

}  // namespace quillmere
