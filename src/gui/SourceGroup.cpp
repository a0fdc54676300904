#include "gui/SourceGroup.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

#include "gui/FileListModel.h"
#include "gui/Glyphs.h"
#include "gui/ObjectName.h"
#include "gui/widgets/BlankText.h"
#include "gui/widgets/BrowseEdit.h"
#include "gui/widgets/FileChooserChoice.h"
#include "gui/widgets/FolderPicker.h"
#include "gui/widgets/LabeledBrowseEdit.h"
#include "gui/widgets/RecentFolderButton.h"
#include "i18n/Text.h"

namespace quillmere {

namespace {

QToolButton* pictureButton(QWidget* parent, const char* name, const QPixmap& glyph) {
  auto* button = named(new QToolButton(parent), name);
  button->setIcon(QIcon(glyph));
  button->setFixedSize(23, 22);
  // Reached with the Tab key only: a click does not take the focus away from the file list.
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

}  // namespace

SourceGroup::SourceGroup(QWidget* parent) : QGroupBox(parent) {
  setObjectName(QStringLiteral("sourceGroup"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 6);
  // The tabs take what the window's fixed height leaves: the file list is a
  // little shorter where a language's captions are taller.
  m_tabs = named(new QTabWidget(this), "sourceTabs");
  layout->addWidget(m_tabs);
  m_tabs->addTab(createFilesPage(), QString());
  m_tabs->addTab(createFolderPage(), QString());

  m_addFilesDialog = named(new QFileDialog(this), "addFilesDialog");
  applyFileChooser(*m_addFilesDialog);
  m_addFilesDialog->setFileMode(QFileDialog::ExistingFiles);
  m_addFilesDialog->setFilter(m_addFilesDialog->filter() | QDir::Hidden);
  m_addFilesDialog->setSizeGripEnabled(true);

  m_fileModel = new FileListModel(m_files, this);
  m_fileList->setModel(m_fileModel);

  connect(m_addFilesButton, &QToolButton::clicked, this, &SourceGroup::addFilesFromDialog);
  connect(m_removeFileButton, &QToolButton::clicked, this, &SourceGroup::removeSelectedFile);
  auto* remove =
      new QShortcut(QKeySequence::Delete, m_fileList, nullptr, nullptr, Qt::WidgetShortcut);
  connect(remove, &QShortcut::activated, this, &SourceGroup::removeSelectedFile);
  connect(m_clearListButton, &QToolButton::clicked, this, &SourceGroup::clearFiles);
  connect(m_tabs, &QTabWidget::currentChanged, this, &SourceGroup::changed);
  connect(m_folder->edit(), &BrowseEdit::buttonClicked, this, &SourceGroup::pickFolder);
  // A typed or pasted folder decides Start as a picked one does.
  connect(m_folder->edit(), &QLineEdit::textChanged, this, &SourceGroup::changed);
  connect(m_recentFolders, &RecentFolderButton::folderChosen, this, &SourceGroup::setFolder);
  syncFileList();
}

QWidget* SourceGroup::createFilesPage() {
  m_filesPage = named(new QWidget, "filesPage");
  auto* layout = new QHBoxLayout(m_filesPage);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_fileList = named(new QListView(m_filesPage), "fileList");
  // Several entries at once: Shift, Ctrl and Ctrl+A select, Delete removes.
  m_fileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The file name stays in sight when the path is too long for the list.
  m_fileList->setTextElideMode(Qt::ElideLeft);
  m_fileList->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_fileList->setUniformItemSizes(true);
  // A few rows at least; the list takes the room a larger window gives.
  m_fileList->setMinimumHeight(m_fileList->fontMetrics().height() * 3);
  m_fileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(m_fileList, 1);
  auto* listButtons = named(new QFrame(m_filesPage), "listButtons");
  listButtons->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  listButtons->setFixedWidth(37);
  auto* buttons = new QVBoxLayout(listButtons);
  // No margin below the buttons: the column must not keep the list taller
  // than the window leaves it in a language of taller captions.
  buttons->setContentsMargins(6, 5, 6, 0);
  buttons->setSpacing(5);
  m_addFilesButton = pictureButton(listButtons, "addFilesButton", addFilesGlyph());
  m_removeFileButton = pictureButton(listButtons, "removeFileButton", removeFileGlyph());
  m_clearListButton = pictureButton(listButtons, "clearListButton", clearListGlyph());
  buttons->addWidget(m_addFilesButton);
  buttons->addWidget(m_removeFileButton);
  buttons->addWidget(m_clearListButton);
  buttons->addStretch();
  layout->addWidget(listButtons);
  return m_filesPage;
}

QWidget* SourceGroup::createFolderPage() {
  m_folderPage = named(new QWidget, "folderPage");
  auto* layout = new QVBoxLayout(m_folderPage);
  layout->setContentsMargins(9, 8, 9, 8);
  layout->setSpacing(8);
  m_folder = named(new LabeledBrowseEdit(m_folderPage), "sourceFolderEdit");
  m_folder->setLabelSpacing(3);
  m_folder->edit()->setFixedHeight(24);
  m_folder->edit()->setButtonGlyph(folderGlyph());
  m_folder->edit()->setButtonCaptionVisible(false);
  m_recentFolders = named(new RecentFolderButton(m_folderPage), "recentSourceFoldersButton");
  m_recentFolders->setFixedSize(24, 24);
  // Level with the box, under the label.
  auto* folderRow = new QHBoxLayout;
  folderRow->setSpacing(2);
  folderRow->addWidget(m_folder, 1);
  folderRow->addWidget(m_recentFolders, 0, Qt::AlignBottom);
  layout->addLayout(folderRow);
  m_includeSubfolders = named(new QCheckBox(m_folderPage), "includeSubfoldersBox");
  m_includeSubfolders->setChecked(true);
  // Beside the subfolder box, so the window keeps its size.
  auto* boxes = new QHBoxLayout;
  boxes->setSpacing(16);
  boxes->addWidget(m_includeSubfolders);
  m_searchArchives = named(new QCheckBox(m_folderPage), "searchArchivesBox");
  boxes->addWidget(m_searchArchives);
  boxes->addStretch();
  layout->addLayout(boxes);
  layout->addStretch();
  return m_folderPage;
}

bool SourceGroup::isByFolder() const {
  // Compares the page itself, not a tab index, so this holds whatever the tab order.
  return m_tabs->currentWidget() == m_folderPage;
}

void SourceGroup::setByFolder(bool byFolder) {
  // Emits changed() through currentChanged, but only when the page really switches.
  m_tabs->setCurrentWidget(byFolder ? m_folderPage : m_filesPage);
}

QString SourceGroup::folder() const {
  return m_folder->text();
}

void SourceGroup::setFolder(const QString& folder) {
  m_folder->setText(folder);
}

bool SourceGroup::includesSubfolders() const {
  return m_includeSubfolders->isChecked();
}

bool SourceGroup::searchesArchives() const {
  return m_searchArchives->isChecked();
}

void SourceGroup::applyLanguage() {
  setTitle(uiText(Text::SourceTitle));
  m_tabs->setTabText(0, uiText(Text::ProcessByFiles));
  m_tabs->setTabText(1, uiText(Text::ProcessByFolder));
  m_folder->label()->setText(uiText(Text::SourceFolderLabel));
  m_includeSubfolders->setText(uiText(Text::IncludeSubfolders));
  m_includeSubfolders->setToolTip(uiText(Text::IncludeSubfoldersHint));
  m_searchArchives->setText(uiText(Text::SearchArchives));
  m_recentFolders->setTexts(uiText(Text::RecentFoldersHint), uiText(Text::NoRecentFolders));
  // The buttons show their pictures only; their texts give them their keys.
  m_addFilesButton->setText(uiText(Text::AddFilesButton));
  m_removeFileButton->setText(uiText(Text::RemoveFileButton));
  m_clearListButton->setText(uiText(Text::ClearListButton));
  m_addFilesButton->setToolTip(uiText(Text::AddFilesHint));
  m_removeFileButton->setToolTip(uiText(Text::RemoveFileHint));
  m_clearListButton->setToolTip(uiText(Text::ClearListHint));
}

void SourceGroup::addFiles(const QStringList& files) {
  // Duplicates are dropped silently, as the result of add is ignored; the view is synced once,
  // after the whole batch.
  for (const QString& file : files) m_files.add(file);
  syncFileList();
  emit changed();
}

void SourceGroup::addFilesFromDialog() {
  // One entry whose description is its own pattern.
  m_addFilesDialog->setNameFilter(QStringLiteral("*.htm *.html *.warc *.warc.gz"));
  // At the source folder the box names, else where the dialog was left.
  if (!isBlank(m_folder->text()) || !m_addFilesOpened)
    m_addFilesDialog->setDirectory(pickerStartFolder(m_folder->text()));
  m_addFilesOpened = true;
  if (m_addFilesDialog->exec() != QDialog::Accepted) return;
  addFiles(m_addFilesDialog->selectedFiles());
}

void SourceGroup::removeSelectedFile() {
  QModelIndexList selected = m_fileList->selectionModel()->selectedRows();
  // From the last row up, so the rows still to go keep their places.
  std::sort(selected.begin(), selected.end(),
            [](const QModelIndex& a, const QModelIndex& b) { return a.row() > b.row(); });
  for (const QModelIndex& row : selected) m_files.removeAt(row.row());
  syncFileList();
  emit changed();
}

void SourceGroup::clearFiles() {
  m_files.clear();
  syncFileList();
  emit changed();
}

void SourceGroup::pickFolder() {
  FolderPickerOptions options;
  options.offerNewFolder = false;
  options.startFolder = m_folder->text();
  const QString folder = trimBlanks(quillmere::pickFolder(this, options));
  if (!folder.isEmpty()) m_folder->setText(folder);
  emit changed();
}

// Must follow every change to m_files; the two buttons are enabled only while there is something
// to remove.
void SourceGroup::syncFileList() {
  m_fileModel->sync();
  m_fileList->viewport()->update();
  m_removeFileButton->setEnabled(!m_files.isEmpty());
  m_clearListButton->setEnabled(!m_files.isEmpty());
}

}  // namespace quillmere
