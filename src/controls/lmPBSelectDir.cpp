#include "controls/lmPBSelectDir.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillmere {

namespace {

bool EndsWithSeparator(const QString& path) {
  return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

// The folder the picker starts in: a drive given as "C:" becomes its root, a
// trailing separator is dropped from anything longer than a root.
QString StartFolder(const QString& initialFolder) {
  const QString trimmed = initialFolder.trimmed();
  if (trimmed.isEmpty() || !QFileInfo(trimmed).isDir()) return PickerRoot();
  QString folder = initialFolder;
  if (folder.size() == 2 && folder.at(1) == QLatin1Char(':')) folder += QLatin1Char('/');
  if (folder.size() > 3 && EndsWithSeparator(folder)) folder.chop(1);
  return folder;
}

}  // namespace

QString PickerRoot() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (!desktop.isEmpty() && QFileInfo(desktop).isDir()) return desktop;
  return QDir::homePath();
}

QString SelectFolder(const QString& initialFolder, bool addTrailingDelimiter, QWidget* owner,
                     bool hideNewFolderButton) {
  // Qt's own dialog, since only it can go without the new-folder button and
  // shows the chosen path in its location field. Its read-only option only
  // disables that button (and renaming, deleting), so it is hidden as well.
  QFileDialog dialog(owner);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::ReadOnly, hideNewFolderButton);
  if (hideNewFolderButton) {
    if (auto* button = dialog.findChild<QWidget*>(QStringLiteral("newFolderButton")))
      button->hide();
  }
  dialog.setDirectory(StartFolder(initialFolder));

  QString result;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    result = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
  if (addTrailingDelimiter && !result.isEmpty() && !EndsWithSeparator(result))
    result += QDir::separator();
  return result;
}

}  // namespace quillmere
