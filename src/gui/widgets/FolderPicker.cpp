#include "gui/widgets/FolderPicker.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "gui/widgets/FileChooserChoice.h"
#include "gui/widgets/FolderDialog.h"
#include "gui/widgets/FolderListing.h"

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
  // By the bytes: a name that is no UTF-8 is a folder Qt does not find.
  QFileInfo info(QDir::cleanPath(folder));
  while (!isFolderPath(info.filePath())) {
    const QString above = info.path();
    if (above == info.filePath()) return pickerRoot();
    info.setFile(above);
  }
  return info.filePath();
}

namespace {

// The desktop's chooser (Qt's own dialog should the platform fail to give one).
QString pickWithDesktopChooser(QWidget* parent, const FolderPickerOptions& options) {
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

  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    return dialog.selectedFiles().constFirst();
  return {};
}

}  // namespace

QString pickFolder(QWidget* parent, const FolderPickerOptions& options) {
  QString result;
  if (chooseFileChooser(currentFileChooserSession()) == FileChooser::Qt) {
    // Qt's own file dialog does not list names that are no UTF-8.
    FolderDialog dialog(parent, pickerStartFolder(options.startFolder), options.offerNewFolder);
    if (dialog.exec() == QDialog::Accepted) result = dialog.chosenFolder();
  } else {
    result = pickWithDesktopChooser(parent, options);
  }
  if (options.trailingSeparator && !result.isEmpty() && !result.endsWith(QLatin1Char('/')))
    result += QLatin1Char('/');
  return result;
}

}  // namespace quillmere
