#pragma once

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>

#include "gui/CommandLine.h"
#include "gui/RunController.h"
#include "gui/RunDriver.h"
#include "gui/RunEndNotice.h"
#include "gui/SourceFileList.h"
#include "i18n/Language.h"

class QLabel;
class QScrollArea;

namespace quillmere {

class DestinationGroup;
class FolderHistory;
class MainMenus;
class Preferences;
class RecentFolderButton;
class RemoveKindsGroup;
class RunPanel;
class RunResultBar;
struct RunChoices;
class SealingChoice;
class SourceGroup;

// The main window: the source (a list of pages, or a folder to search), the
// remove option and the destination; the run with its progress, Stop and
// result; the menus. The run is the RunDriver's, its work the
// RunController's. The widgets carry object names, so tests and tools find
// them.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // One existing folder on the command line becomes the source folder; pages
  // are listed and cleaned as soon as the window is shown.
  explicit MainWindow(const CommandLine& commandLine = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Loads the stored defaults into the controls and applies their language.
  void loadPreferences();
  // Enables and shows the controls by the window's state.
  void updateControlStates();
  // Adds pages to the list (sorted, no duplicates) and shows them.
  void addSourceFiles(const QStringList& files);
  // Switches the interface language and stores it in the settings file,
  // keeping the other stored settings. Throws IniWriteError when the file
  // cannot be written; the language is switched all the same.
  void switchLanguage(Language language);
  // Starts a run as the Start button does; returns at once.
  void startRun();

  QString statusText() const;
  const SourceFileList& files() const;
  RunController* runController() const;
  // Start was pressed and the run has not been given up or stopped.
  bool isBusy() const;
  // A run exists (also while it winds down after Stop).
  bool isRunActive() const;
  // Pages from the command line wait for the window to be shown.
  bool isRunPending() const { return m_startWhenShown; }
  // The addresses that the Help menu's web commands open.
  QString websiteAddress() const;
  QString productsAddress() const;
  // How the end of a long run is told while the window is not active: the
  // desktop's notification by default; tests give a clock and a sender.
  using NoticeSender = RunDriver::NoticeSender;
  void setEndNotice(RunEndNotice notice, NoticeSender send);

 signals:
  // After the window has shown a progress report of the run.
  void progressShown(qint64 current, qint64 total);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* createRemoveOptionGroup();
  void connectHandlers();
  void applyLanguage();
  void takeCommandLine(const CommandLine& commandLine);
  // The drops of folders and pages onto the window.
  void acceptDrops();
  void setStatusText(const QString& text);

  // The Preferences command.
  void editPreferences();

  // What the controls say about the run Start begins.
  RunChoices runChoices() const;

  std::unique_ptr<MainMenus> m_menus;

  // Controls.
  QScrollArea* m_controlsArea = nullptr;  // the source, destination and remove options
  SourceGroup* m_source = nullptr;
  DestinationGroup* m_destination = nullptr;
  RemoveKindsGroup* m_removeOptions = nullptr;
  SealingChoice* m_sealing = nullptr;  // in the remove options' frame
  RunPanel* m_panel = nullptr;         // the percentage, Start and Stop
  QLabel* m_statusText = nullptr;
  RecentFolderButton* m_recentTargets = nullptr;
  RunResultBar* m_result = nullptr;  // after a run: its folder and changed pages

  // State.
  RunDriver* m_runDriver = nullptr;
  bool m_startWhenShown = false;
  QStringList m_unusedArguments;  // told once the window is shown
  std::unique_ptr<FolderHistory> m_folderHistory;
  std::unique_ptr<Preferences> m_preferences;  // made by the first loadPreferences
};

}  // namespace quillmere
