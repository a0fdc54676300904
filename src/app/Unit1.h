#pragma once

#include "app/FileListModel.h"
#include "app/SourceFileList.h"
#include "core/BatchRun.h"

#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QListView;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace quillmere {

class TlmButtonEdit;
class TlmLabeledButtonEdit;
class TPreferencesMgr;

// A page name: its extension (from the last dot of the last path component)
// is ".htm" or ".html" in any letter case. Blank names are not pages.
bool IsHtmlFileName(const QString& name);

// The main window: source (a list of pages, or a folder to search), remove
// option and destination, the run with its progress, Stop and result. The
// widgets carry their field names as object names.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // The program's arguments: one existing folder becomes the source folder;
  // pages are listed and cleaned as soon as the window is shown.
  explicit TForm1(const QStringList& arguments = {}, QWidget* parent = nullptr);
  ~TForm1() override;

  // Loads the stored defaults into the controls and applies their language.
  void LoadPreferences();

  // Enables and shows the controls by the window's state.
  void UpdateControlStates();
  // Makes the list view match SourceFiles.
  void SyncFileList();
  // Adds pages to SourceFiles (sorted, no duplicates) and shows them.
  void AddSourceFiles(const QStringList& files);
  // Sets every caption from the current language.
  void ApplyLanguage();
  // Check marks of the language commands and the Help menu's addresses.
  void UpdateLanguageActions();
  // Switches the interface language (1 English, 2 and 3 Chinese) and stores
  // it in the settings file, keeping the other stored settings. Throws
  // IniWriteError when the file cannot be written; the language is switched
  // all the same.
  void SwitchLanguage(std::uint8_t language);

  // Starts a run as the Start button does; returns when the run has ended.
  void btnStartClick();
  void BitBtnStopClick();
  void FormCloseQuery(bool& canClose);

  QString StatusText() const;
  const TSourceFileList& Files() const { return SourceFiles; }
  bool IsBusy() const { return Busy; }
  // A run exists (also while it winds down after Stop).
  bool IsRunActive() const { return RunActive; }
  // Pages from the command line wait for the window to be shown.
  bool IsRunPending() const { return StartWhenShown; }
  // The addresses that the Help menu's web commands open.
  QString WebsiteUrl() const { return FWebsiteUrl; }
  QString ProductsUrl() const { return FProductsUrl; }

 signals:
  // After the window has shown a progress report of the engine.
  void ProgressShown(qint64 current, qint64 total);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate(const QStringList& arguments);
  void HandleCommandLine(const QStringList& arguments);
  void CreateMenus();
  QWidget* CreateSourceGroup();
  QWidget* CreateDestinationGroup();
  QWidget* CreateRemoveOptionGroup();
  QWidget* CreateBottomPanel();
  void ConnectHandlers();
  void FitWindowToCaptions();
  void SetStatusText(const QString& text);
  int RemoveOptionIndex() const;
  QString BrowseFolder(bool hideNewFolderButton);

  // Handlers of the controls.
  void btnAddFilesClick();
  void btnRemoveaFileFromlistClick();
  void btnClearClick();
  void PageControl1Change();
  void RadioSaveToSameDirClick();
  void RadioSaveToUserDefinedDirClick();
  void lmLabeledButtonEditInButtonClick();
  void lmButtonEditOutButtonClick();
  void ActLanguage_EnglishExecute();
  void ActLanguage_ChineseSimpExecute();
  void ActLanguage_ChineseTradExecute();

  // The Preferences command and the Help menu.
  void ActFile_PreferencesExecute();
  void ActHelp_ContentsExecute();
  void ActHelp_TipsExecute();
  void ActHelp_ProductsExecute();
  void ActHelp_GotoWebsiteExecute();
  void ActHelp_SendMailExecute();
  void ActHelp_AboutExecute();

  // The run.
  // overwriteConsented: the overwrite question was answered Yes, so cleaned
  // copies may replace their sources.
  void RunJob(const QString& sourcePath, const QString& targetPath, bool overwriteConsented);
  void SearchSourceFolder(const QString& folder, bool recurse, std::vector<std::string>& list);
  void EngineProgress(const PageReport& report, bool& stop);
  void ReportFailures();

  // Menus and actions.
  QMenu* MenuFile = nullptr;
  QMenu* MenuOptions = nullptr;
  QMenu* MenuLanguages = nullptr;
  QMenu* MenuHelp = nullptr;
  QAction* ActFile_Preferences = nullptr;
  QAction* actFile_Exit = nullptr;
  QAction* ActLanguage_English = nullptr;
  QAction* ActLanguage_ChineseSimp = nullptr;
  QAction* ActLanguage_ChineseTrad = nullptr;
  QAction* ActHelp_Contents = nullptr;
  QAction* ActHelp_Tips = nullptr;
  QAction* ActHelp_Products = nullptr;
  QAction* ActHelp_GotoWebsite = nullptr;
  QAction* ActHelp_SendMail = nullptr;
  QAction* ActHelp_About = nullptr;

  // Controls.
  QGroupBox* GrbSource = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabByFile = nullptr;
  QListView* ListView1 = nullptr;
  QToolButton* btnAddFiles = nullptr;
  QToolButton* btnRemoveaFileFromlist = nullptr;
  QToolButton* btnClear = nullptr;
  QWidget* TabByFolder = nullptr;
  TlmLabeledButtonEdit* lmLabeledButtonEditIn = nullptr;
  QCheckBox* ChkIncludeSubfolders = nullptr;
  QGroupBox* GrbSaveResultsTo = nullptr;
  QRadioButton* RadioSaveToSameDir = nullptr;
  QRadioButton* RadioSaveToUserDefinedDir = nullptr;
  TlmButtonEdit* lmButtonEditOut = nullptr;
  QCheckBox* ChkRebuildFolderStructure = nullptr;
  QGroupBox* RGremoveMethod = nullptr;
  QButtonGroup* RGremoveMethodItems = nullptr;
  QRadioButton* RemoveMethodItem[4] = {};
  QFrame* PanelBottom = nullptr;
  QLabel* LabelPencentage = nullptr;
  QPushButton* btnStart = nullptr;
  QPushButton* BitBtnStop = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QLabel* StatusBar1Text = nullptr;
  QFileDialog* OpenDialog1 = nullptr;

  // State.
  QProgressBar* ProgressBar = nullptr;  // only while the engine runs
  qint64 ScriptsTotal = 0;
  qint64 IFramesTotal = 0;
  qint64 CommentsTotal = 0;
  bool Busy = false;
  bool StopRequested = false;
  bool RunActive = false;
  bool Closing = false;
  bool StartWhenShown = false;
  std::unique_ptr<TPreferencesMgr> Prefs;  // made by the first LoadPreferences
  TSourceFileList SourceFiles;
  TFileListModel* SourceFilesModel = nullptr;
  std::vector<PageFailure> Failures;
  QString FWebsiteUrl;
  QString FProductsUrl;
};

}  // namespace quillmere
