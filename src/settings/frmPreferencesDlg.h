#pragma once

#include <QDialog>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quillmere {

class TlmButtonEdit;
class TPreferencesMgr;

// Edits the user's defaults on a settings store of its own; nothing reaches
// the settings file unless the user leaves with OK. The widgets carry their
// field names as object names; the items of a radio group are named after the
// group with "Item" and their position ("RdgDefLanguageItem2").
class TPreferencesDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TPreferencesDlg(QWidget* owner = nullptr);
  ~TPreferencesDlg() override;

  // Copies the controls into the store and saves it; throws IniWriteError.
  void StoreSettings();

  // OK ends the dialog with IdOk (1), Cancel, Esc and closing with IdCancel (2).
  void accept() override;
  void reject() override;

 private:
  void FitToCaptions();
  void FormCreate();
  void CreateControls();
  void ApplyLanguage();
  void ShowSettings();
  void UpdateControls();
  QString BrowseFolder(bool hideNewFolderButton);

  void RadioSaveToSameDirClick();
  void RadioSaveToUserDefinedDirClick();
  void lmButtonEditOutChange();
  void lmButtonEditOutButtonClick();
  void btnResetClick();

  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabDefProcessType = nullptr;
  QWidget* TabDestination = nullptr;
  QWidget* TabRemoveOption = nullptr;
  QGroupBox* RdgDefProcessMethod = nullptr;
  QButtonGroup* RdgDefProcessMethodItems = nullptr;
  QGroupBox* RGremoveMethod = nullptr;
  QButtonGroup* RGremoveMethodItems = nullptr;
  QGroupBox* GrbSaveResultsTo = nullptr;
  QRadioButton* RadioSaveToSameDir = nullptr;
  QRadioButton* RadioSaveToUserDefinedDir = nullptr;
  QCheckBox* ChkRebuildFolderStructure = nullptr;
  QPushButton* btnReset = nullptr;
  QWidget* TabLanguage = nullptr;
  QGroupBox* RdgDefLanguage = nullptr;
  QButtonGroup* RdgDefLanguageItems = nullptr;
  TlmButtonEdit* lmButtonEditOut = nullptr;
  std::unique_ptr<TPreferencesMgr> Prefs;
};

// Shows the dialog modally over the main window and, when the user leaves
// with OK, saves the settings. Returns IdOk or IdCancel. A failed save throws
// IniWriteError after the dialog is gone.
int ShowPreferencesDialog();

}  // namespace quillmere
