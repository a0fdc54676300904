// The main window's controls: the enable rule, the file list and the folder
// fields.
#include "about/MakerAddresses.h"
#include "app/ErrorReport.h"
#include "app/Unit1.h"
#include "controls/ButtonEdit.h"
#include "controls/LabeledButtonEdit.h"
#include "controls/lmPBSelectDir.h"
#include "settings/uRCLanguage.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace quillmere {

namespace {

// Characters up to code 32 count as blank, so a tab (9) or a space (32) does and a no-break space
// (160) does not. Empty text is blank too, since all_of holds on an empty range.
bool IsBlankText(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 32; });
}

bool IsExistingFolder(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isDir();
}

}  // namespace

// Dereferences the two button edits and takes the other controls and actions as signal sources, so
// they must all have been created before.
void TForm1::ConnectHandlers() {
  connect(btnAddFiles, &QToolButton::clicked, this, &TForm1::btnAddFilesClick);
  connect(btnRemoveaFileFromlist, &QToolButton::clicked, this,
          &TForm1::btnRemoveaFileFromlistClick);
  connect(btnClear, &QToolButton::clicked, this, &TForm1::btnClearClick);
  // Unlike clicked, currentChanged also fires when code switches the page, as LoadPreferences and
  // HandleCommandLine do.
  connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);
  // The radio buttons' clicked signal comes from the user, not from setChecked, so code that sets
  // them calls UpdateControlStates itself.
  connect(RadioSaveToSameDir, &QRadioButton::clicked, this, &TForm1::RadioSaveToSameDirClick);
  connect(RadioSaveToUserDefinedDir, &QRadioButton::clicked, this,
          &TForm1::RadioSaveToUserDefinedDirClick);
  lmLabeledButtonEditIn->SetOnButtonClick([this](QObject*) { lmLabeledButtonEditInButtonClick(); });
  lmButtonEditOut->SetOnButtonClick([this](QObject*) { lmButtonEditOutButtonClick(); });
  // Typing a destination re-evaluates Start, so it is never enabled on a
  // blank one.
  connect(lmButtonEditOut, &QLineEdit::textEdited, this, [this] { UpdateControlStates(); });
  connect(btnStart, &QPushButton::clicked, this, &TForm1::btnStartClick);
  connect(BitBtnStop, &QPushButton::clicked, this, &TForm1::BitBtnStopClick);

  // Exit goes through close, so closeEvent can still ask about a run and refuse.
  connect(actFile_Exit, &QAction::triggered, this, &QWidget::close);
  // Commands that write the settings file or ask the desktop can fail; their
  // errors go to the error report and the program goes on.
  const std::pair<QAction*, void (TForm1::*)()> commands[] = {
      {ActFile_Preferences, &TForm1::ActFile_PreferencesExecute},
      {ActLanguage_English, &TForm1::ActLanguage_EnglishExecute},
      {ActLanguage_ChineseSimp, &TForm1::ActLanguage_ChineseSimpExecute},
      {ActLanguage_ChineseTrad, &TForm1::ActLanguage_ChineseTradExecute},
      {ActHelp_Contents, &TForm1::ActHelp_ContentsExecute},
      {ActHelp_Tips, &TForm1::ActHelp_TipsExecute},
      {ActHelp_Products, &TForm1::ActHelp_ProductsExecute},
      {ActHelp_GotoWebsite, &TForm1::ActHelp_GotoWebsiteExecute},
      {ActHelp_SendMail, &TForm1::ActHelp_SendMailExecute},
      {ActHelp_About, &TForm1::ActHelp_AboutExecute}};
  // The init-capture copies the member pointer into each handler, because the commands array is
  // gone by the time an action is triggered.
  for (const auto& [action, execute] : commands)
    connect(action, &QAction::triggered, this,
            Reported([this, execute = execute] { (this->*execute)(); }));
}

void TForm1::UpdateControlStates() {
  // Returns before the idle part, which would wipe the percentage and status text that a run is
  // showing.
  if (Busy) {
    btnStart->setEnabled(false);
    btnStart->hide();
    BitBtnStop->show();
    for (QWidget* area :
         {static_cast<QWidget*>(GrbSource), static_cast<QWidget*>(PageControl1),
          static_cast<QWidget*>(GrbSaveResultsTo), static_cast<QWidget*>(RGremoveMethod)})
      area->setEnabled(false);
    return;
  }
  // Each idle call resets both texts, so btnStartClick and BitBtnStopClick set their result text
  // only after calling this.
  LabelPencentage->clear();
  SetStatusText(LoadText(5) + QLatin1Char(' ') + MainSiteAddress());

  const bool toUserFolder = !RadioSaveToSameDir->isChecked();
  ChkRebuildFolderStructure->setEnabled(toUserFolder);
  lmButtonEditOut->setEnabled(toUserFolder);

  // The visible page decides which source counts: with the file page in front, a valid folder on
  // the other page does not enable Start.
  bool canStart = PageControl1->currentWidget() == TabByFile
                      ? !SourceFiles.IsEmpty()
                      : IsExistingFolder(lmLabeledButtonEditIn->text());
  // With two pages listed and a destination of three spaces, canStart is true from the source and
  // turns false here.
  if (toUserFolder && IsBlankText(lmButtonEditOut->text())) canStart = false;
  // A run that still winds down after Stop must end before the next begins.
  btnStart->setEnabled(canStart && !RunActive);

  btnStart->show();
  GrbSource->setEnabled(true);
  RGremoveMethod->setEnabled(true);
  GrbSaveResultsTo->setEnabled(true);
  BitBtnStop->hide();
  PageControl1->setEnabled(true);
}

// To be called after each change to SourceFiles. Remove and Clear follow whether the list has
// entries, not whether one is selected.
void TForm1::SyncFileList() {
  SourceFilesModel->Sync();
  ListView1->viewport()->update();
  btnRemoveaFileFromlist->setEnabled(!SourceFiles.IsEmpty());
  btnClear->setEnabled(!SourceFiles.IsEmpty());
}

QString TForm1::BrowseFolder(bool hideNewFolderButton) {
  return SelectFolder(QString(), false, this, hideNewFolderButton);
}

void TForm1::PageControl1Change() {
  UpdateControlStates();
}

void TForm1::RadioSaveToSameDirClick() {
  UpdateControlStates();
}

void TForm1::RadioSaveToUserDefinedDirClick() {
  UpdateControlStates();
}

void TForm1::lmLabeledButtonEditInButtonClick() {
  const QString folder = BrowseFolder(true).trimmed();
  // An empty result leaves the folder already in the field untouched.
  if (!folder.isEmpty()) lmLabeledButtonEditIn->setText(folder);
  UpdateControlStates();
}

void TForm1::lmButtonEditOutButtonClick() {
  const QString folder = BrowseFolder(false).trimmed();
  if (!folder.isEmpty()) lmButtonEditOut->setText(folder);
  // setText does not emit textEdited, so the handler connected to typing does not run and Start
  // must be re-evaluated here.
  UpdateControlStates();
}

void TForm1::btnAddFilesClick() {
  // One entry whose description is its own pattern.
  OpenDialog1->setNameFilter(QStringLiteral("*.htm *.html"));
  if (OpenDialog1->exec() != QDialog::Accepted) return;
  AddSourceFiles(OpenDialog1->selectedFiles());
}

// The names are not checked with IsHtmlFileName here. The list is filled first because both
// following calls read whether it is empty.
void TForm1::AddSourceFiles(const QStringList& files) {
  for (const QString& file : files) SourceFiles.Add(file);
  SyncFileList();
  UpdateControlStates();
}

void TForm1::btnRemoveaFileFromlistClick() {
  const QModelIndexList selected = ListView1->selectionModel()->selectedRows();
  // The view's row serves as the index into SourceFiles, which works only while the model matches
  // the list, hence the sync after each change. One row is removed per click, the first of the
  // selection.
  if (!selected.isEmpty()) SourceFiles.Delete(selected.constFirst().row());
  SyncFileList();
  UpdateControlStates();
}

void TForm1::btnClearClick() {
  SourceFiles.Clear();
  SyncFileList();
  UpdateControlStates();
}

// An IniWriteError from SwitchLanguage passes through to the Reported wrapper set in
// ConnectHandlers.
void TForm1::ActLanguage_EnglishExecute() {
  SwitchLanguage(LanguageEnglish);
}

void TForm1::ActLanguage_ChineseSimpExecute() {
  SwitchLanguage(LanguageChineseSimp);
}

void TForm1::ActLanguage_ChineseTradExecute() {
  SwitchLanguage(LanguageChineseTrad);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // FormCloseQuery leaves this value alone when no run is busy, so an idle window closes without a
  // question.
  bool canClose = true;
  FormCloseQuery(canClose);
  if (canClose) {
    // After a Yes, Busy is already false but RunActive stays true until RunJob unwinds. Closing
    // then keeps btnStartClick from opening the failure box for a window that has closed.
    Closing = RunActive;
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace quillmere
