#pragma once

#include <QDialog>

#include <memory>

class QPushButton;
class QTabWidget;

namespace quillmere {

class BackupChoice;
class DestinationGroup;
class LineBreakChoice;
class Preferences;
class RadioGroup;
class RemoveKindsGroup;
class SealingChoice;
class StyleProtectionChoice;

// Edits the user's defaults on a settings store of its own; nothing reaches
// the settings file unless the user leaves with OK. It takes its texts once,
// in the language current when it is made. The widgets carry object names.
class PreferencesDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PreferencesDialog(QWidget* parent = nullptr);
  ~PreferencesDialog() override;

  // Copies the controls into the store and saves it; throws IniWriteError.
  void storeSettings();

  // Shows the dialog modally over parent and, when the user leaves with OK,
  // saves the settings: the caller then loads them again. A failed save
  // throws IniWriteError after the dialog is gone.
  static bool editPreferences(QWidget* parent);

 private:
  void createControls();
  void applyLanguage();
  void fitToCaptions();
  void showSettings();
  void updateControls();
  void resetToDefaults();

  QTabWidget* m_pages = nullptr;
  RadioGroup* m_processMethod = nullptr;
  DestinationGroup* m_destination = nullptr;
  LineBreakChoice* m_lineBreaks = nullptr;
  BackupChoice* m_backups = nullptr;
  RemoveKindsGroup* m_removeOptions = nullptr;
  SealingChoice* m_sealing = nullptr;
  StyleProtectionChoice* m_styles = nullptr;
  RadioGroup* m_language = nullptr;
  QPushButton* m_resetButton = nullptr;
  QPushButton* m_okButton = nullptr;
  QPushButton* m_cancelButton = nullptr;
  std::unique_ptr<Preferences> m_preferences;
};

}  // namespace quillmere
