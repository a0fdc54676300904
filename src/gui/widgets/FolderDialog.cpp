/*
 * Lets the user walk the folder tree and settle on one folder. The shared state is m_folder, the
 * folder shown: showFolder() and goUp() set it, write it into the path box and refill the list
 * through list(), while relative input and subfolder names are joined to it. Enter and Backspace
 * are caught in eventFilter() and sent on to takePathBox(), openCurrent() or goUp(). accept()
 * weighs the typed text, the selection and m_folder, stores the result in m_chosen and closes the
 * dialog, or beeps and stays open when none of them will do.
 */
#include "gui/widgets/FolderDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>

#include "gui/widgets/FolderListing.h"
#include "i18n/Text.h"

namespace quillmere {

namespace {

QPushButton* makeButton(QWidget* parent, Text caption, const char* name) {
  auto* button = new QPushButton(uiText(caption), parent);
  button->setObjectName(QLatin1String(name));
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
  // one of them instead of opening a folder.
  button->setAutoDefault(false);
  return button;
}

// The root already ends in a slash: "/" and "srv" give "/srv", not "//srv".
QString joined(const QString& folder, const QString& name) {
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

}  // namespace

FolderDialog::FolderDialog(QWidget* parent, const QString& startFolder, bool offerNewFolder)
    : QDialog(parent) {
  setObjectName(QStringLiteral("folderDialog"));
  setWindowTitle(uiText(Text::FolderDialogTitle));

  m_pathBox = new QLineEdit(this);
  m_pathBox->setObjectName(QStringLiteral("folderPathBox"));
  auto* pathLabel = new QLabel(uiText(Text::FolderPathLabel), this);
  pathLabel->setBuddy(m_pathBox);
  m_subfolders = new QListWidget(this);
  m_subfolders->setObjectName(QStringLiteral("subfolderList"));
  auto* listLabel = new QLabel(uiText(Text::SubfoldersLabel), this);
  listLabel->setBuddy(m_subfolders);

  QPushButton* up = makeButton(this, Text::UpFolderButton, "upFolderButton");
  QPushButton* home = makeButton(this, Text::HomeFolderButton, "homeFolderButton");
  QPushButton* desktop = makeButton(this, Text::DesktopFolderButton, "desktopFolderButton");
  const QString desktopFolder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  // Hidden when there is no desktop folder, or when it is the home folder itself, where the Home
  // button already leads.
  desktop->setVisible(!desktopFolder.isEmpty() && isFolderPath(desktopFolder) &&
                      QDir(desktopFolder) != QDir::home());
  QPushButton* make = makeButton(this, Text::NewFolderButton, "newFolderButton");
  make->setVisible(offerNewFolder);
  m_showHidden = new QCheckBox(uiText(Text::ShowHiddenFolders), this);
  m_showHidden->setObjectName(QStringLiteral("showHiddenFolders"));

  auto* buttons = new QDialogButtonBox(this);
  buttons->setObjectName(QStringLiteral("buttonBox"));
  buttons->addButton(uiText(Text::OkButton), QDialogButtonBox::AcceptRole)
      ->setObjectName(QStringLiteral("okButton"));
  buttons->addButton(uiText(Text::CancelButton), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("cancelButton"));
  // The cast relies on addButton() with a text creating QPushButtons, as both calls above do.
  for (QAbstractButton* button : buttons->buttons())
    static_cast<QPushButton*>(button)->setAutoDefault(false);

  auto* places = new QVBoxLayout;
  for (QWidget* place : {static_cast<QWidget*>(up), static_cast<QWidget*>(home),
                         static_cast<QWidget*>(desktop), static_cast<QWidget*>(make)})
    places->addWidget(place);
  places->addStretch();
  auto* layout = new QGridLayout(this);
  layout->addWidget(pathLabel, 0, 0);
  layout->addWidget(m_pathBox, 0, 1);
  layout->addWidget(listLabel, 1, 0, Qt::AlignTop);
  layout->addWidget(m_subfolders, 1, 1);
  layout->addLayout(places, 1, 2);
  layout->addWidget(m_showHidden, 2, 1);
  layout->addWidget(buttons, 3, 0, 1, 3);

  m_pathBox->installEventFilter(this);
  m_subfolders->installEventFilter(this);
  connect(m_subfolders, &QListWidget::itemDoubleClicked, this, [this] { openCurrent(); });
  connect(up, &QPushButton::clicked, this, &FolderDialog::goUp);
  connect(home, &QPushButton::clicked, this, [this] { showFolder(QDir::homePath()); });
  connect(desktop, &QPushButton::clicked, this,
          [this, desktopFolder] { showFolder(desktopFolder); });
  connect(make, &QPushButton::clicked, this, &FolderDialog::makeNewFolder);
  // Relisting drops the selection and puts the current row back on the first subfolder; text being
  // typed in the path box stays.
  connect(m_showHidden, &QCheckBox::toggled, this, [this] { list(QString()); });
  connect(buttons, &QDialogButtonBox::accepted, this, &FolderDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &FolderDialog::reject);

  // Comes after the widgets are made, since it writes the path box, fills the list and reads the
  // hidden-folders box.
  showFolder(startFolder);
  m_subfolders->setFocus();
}

void FolderDialog::showFolder(const QString& folder) {
  // Kept in cleaned form because typed and parent paths are compared with it as plain text:
  // "/srv/a/../b/" becomes "/srv/b".
  m_folder = QDir::cleanPath(folder);
  m_pathBox->setText(m_folder);
  list(QString());
}

void FolderDialog::list(const QString& current) {
  m_subfolders->clear();
  // A folder that cannot be read gives no names, so the list is empty while the path box still
  // shows the folder.
  const QStringList names = listSubfolders(m_folder, m_showHidden->isChecked());
  m_subfolders->addItems(names);
  // Enter and the arrows start from the first subfolder, or the one just
  // left, but nothing is selected: OK takes the folder shown.
  const qsizetype row = std::max<qsizetype>(names.indexOf(current), 0);
  if (!names.isEmpty())
    m_subfolders->setCurrentRow(static_cast<int>(row), QItemSelectionModel::NoUpdate);
}

QString FolderDialog::typedFolder() const {
  const QString typed = m_pathBox->text().trimmed();
  if (typed.isEmpty()) return {};
  // A relative text counts from the folder shown: with "/srv" shown, "../tmp" becomes
  // "/srv/../tmp" and then "/tmp".
  const QString path =
      QDir::cleanPath(QDir::isRelativePath(typed) ? joined(m_folder, typed) : typed);
  return isFolderPath(path) ? path : QString();
}

void FolderDialog::takePathBox() {
  const QString typed = typedFolder();
  if (typed.isEmpty()) {
    QApplication::beep();
  } else if (typed == m_folder) {
    accept();
  } else {
    showFolder(typed);
  }
}

void FolderDialog::openCurrent() {
  // An empty list has no current item, and Enter then does nothing. The joined path is a new
  // string, made before showFolder() clears the list and deletes the item.
  if (QListWidgetItem* item = m_subfolders->currentItem())
    showFolder(joined(m_folder, item->text()));
}

// Goes up by the text of the path and puts the current row on the folder just left: from
// "/srv/data/docs" to "/srv/data", on "docs". showFolder() would not do here, as it lists without
// a name to return to.
void FolderDialog::goUp() {
  const QString left = QDir(m_folder).dirName();
  const QString above = QDir::cleanPath(joined(m_folder, QStringLiteral("..")));
  // Nothing lies above, so the list and any text typed in the path box stay as they are.
  if (above == m_folder) return;
  m_folder = above;
  m_pathBox->setText(m_folder);
  list(left);
}

void FolderDialog::makeNewFolder() {
  QInputDialog ask(this);
  ask.setObjectName(QStringLiteral("newFolderNameDialog"));
  ask.setWindowTitle(withoutMnemonic(uiText(Text::NewFolderButton)));
  ask.setLabelText(uiText(Text::NewFolderNameLabel));
  ask.setOkButtonText(uiText(Text::OkButton));
  ask.setCancelButtonText(uiText(Text::CancelButton));
  if (ask.exec() != QDialog::Accepted) return;
  const QString name = ask.textValue().trimmed();
  // With a slash the name would be a path, and the folder could land somewhere other than directly
  // in the one shown.
  if (name.isEmpty() || name.contains(QLatin1Char('/'))) {
    QApplication::beep();
    return;
  }
  const QString path = joined(m_folder, name);
  if (!makeFolder(path)) {
    // Read errno before anything else runs; building the message or opening the box could
    // overwrite it.
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    QMessageBox::warning(this, windowTitle(), uiText(Text::FolderNotMade, {path, reason}));
    return;
  }
  list(name);
  // list() makes a row current without selecting it. Selecting it lets OK take that row as long as
  // the path box is unedited.
  m_subfolders->setCurrentRow(m_subfolders->currentRow(), QItemSelectionModel::ClearAndSelect);
  m_subfolders->setFocus();
}

// Decides what OK takes, in this order: a typed folder other than the one shown, the selected
// subfolder, the folder shown. With "/srv" shown and "docs" selected, an untouched path box gives
// "/srv/docs", while typing "/tmp" gives "/tmp" despite the selection.
void FolderDialog::accept() {
  const QString typed = typedFolder();
  const QList<QListWidgetItem*> selected = m_subfolders->selectedItems();
  const bool edited = m_pathBox->text().trimmed() != m_folder;
  if (edited && typed.isEmpty()) {
    // A path typed that names no folder is not passed over for another.
    QApplication::beep();
    return;
  }
  // Text that differs but cleans to the folder shown, such as "/srv/" for "/srv", is no new
  // choice, so the selection still counts.
  if (edited && typed != m_folder) {
    m_chosen = typed;
  } else if (!selected.isEmpty()) {
    m_chosen = joined(m_folder, selected.constFirst()->text());
  } else if (isFolderPath(m_folder)) {
    // Checked again because the folder shown may have been removed since it was listed, or may not
    // have existed when passed to showFolder().
    m_chosen = m_folder;
  } else {
    QApplication::beep();
    return;
  }
  // m_chosen is set by now, so whoever waits on exec() can read chosenFolder() as soon as it
  // returns.
  QDialog::accept();
}

// Returning true ends the key press here. Enter passed on from the path box would reach the
// dialog, which may press its default button and close instead of going to the folder typed.
// Backspace is taken from the list alone, so it still deletes text in the path box.
bool FolderDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (watched == m_pathBox && enter) {
    takePathBox();
    return true;
  }
  if (watched == m_subfolders && enter) {
    openCurrent();
    return true;
  }
  if (watched == m_subfolders && key->key() == Qt::Key_Backspace) {
    goUp();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace quillmere
