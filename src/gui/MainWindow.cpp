/*
 * Builds the main window and ties its controls to a RunDriver. The constructor lays out the
 * controls, connects them, then fills them from the stored preferences, the folder history and the
 * command line in that order, so a later source overrides an earlier one. Changes in the controls
 * and in the driver's busy state meet in updateControlStates, which decides what is enabled and
 * whether Start or Stop shows. startRun copies the controls into a RunChoices and hands it to the
 * driver, whose signals bring the run's progress and state back.
 */
#include "gui/MainWindow.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

#include "gui/ErrorReport.h"
#include "gui/FileNameText.h"
#include "gui/FolderHistory.h"
#include "gui/Glyphs.h"
#include "gui/InterfaceFont.h"
#include "gui/MainMenus.h"
#include "gui/MessageBox.h"
#include "gui/ObjectName.h"
#include "gui/PreferencesDialog.h"
#include "gui/RemoveKindsGroup.h"
#include "gui/RunChoices.h"
#include "gui/RunController.h"
#include "gui/RunDriver.h"
#include "gui/RunPanel.h"
#include "gui/RunResultBar.h"
#include "gui/SealingChoice.h"
#include "gui/SourceDrop.h"
#include "gui/SourceGroup.h"
#include "gui/VersionText.h"
#include "gui/WebAddresses.h"
#include "gui/WindowPlacement.h"
#include "gui/widgets/BlankText.h"
#include "gui/widgets/DestinationGroup.h"
#include "gui/widgets/RecentFolderButton.h"
#include "i18n/Text.h"
#include "settings/IniFile.h"
#include "settings/Preferences.h"

namespace quillmere {

MainWindow::MainWindow(const CommandLine& commandLine, QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowIcon(programIcon());

  m_menus = std::make_unique<MainMenus>(this);
  auto* central = named(new QWidget(this), "centralPanel");
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(8, 4, 8, 4);
  outer->setSpacing(4);
  // On a screen too small for them (or at a large scale, or in a language of
  // taller captions) the controls scroll; Start and the status stay in sight.
  m_controlsArea = named(new QScrollArea(central), "controlsArea");
  // The inner widget follows the width of the area, so with the horizontal bar off it can only
  // scroll vertically.
  m_controlsArea->setWidgetResizable(true);
  m_controlsArea->setFrameShape(QFrame::NoFrame);
  m_controlsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Made without a parent: setWidget below takes ownership. It is called once the layout is
  // filled, as QScrollArea needs the layout in place by then.
  auto* controls = named(new QWidget, "controls");
  auto* layout = new QVBoxLayout(controls);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  m_source = new SourceGroup;
  // The stretch gives spare height to the source; the groups below it keep their own height.
  layout->addWidget(m_source, 1);
  m_destination = new DestinationGroup(305, 24);
  m_destination->layout()->setContentsMargins(16, 4, 16, 4);
  // The recent-folder button made next starts enabled, which fits this choice. The connection in
  // connectHandlers only passes on later changes, so the two have to agree from the start.
  m_destination->setSameFolderChosen(false);
  m_recentTargets = named(new RecentFolderButton(m_destination), "recentTargetFoldersButton");
  m_recentTargets->setFixedSize(24, 24);
  // The cast relies on DestinationGroup using a QGridLayout. As a child of the group, the button
  // is also disabled with it during a run.
  static_cast<QGridLayout*>(m_destination->layout())->addWidget(m_recentTargets, 1, 2);
  layout->addWidget(m_destination);
  layout->addWidget(createRemoveOptionGroup());
  m_controlsArea->setWidget(controls);
  outer->addWidget(m_controlsArea, 1);
  m_result = new RunResultBar(central);
  outer->addWidget(m_result);
  m_panel = new RunPanel;
  outer->addWidget(m_panel);
  setCentralWidget(central);

  QStatusBar* bar = named(statusBar(), "statusBar");
  bar->setSizeGripEnabled(true);
  m_statusText = named(new QLabel(bar), "statusText");
  bar->addWidget(m_statusText, 1);
  // The driver is given widgets to write to, so it comes after the panel, the result bar and the
  // status label.
  m_runDriver = new RunDriver({this, m_panel->percentage(), m_statusText, bar, m_result}, this);

  // Has to follow the driver: updateControlStates asks it for its state, and the calls below can
  // already trigger that slot.
  connectHandlers();
  // The version text begins with a space of its own.
  setWindowTitle(QStringLiteral("Quillmere") + programVersionText());
  m_panel->stopButton()->hide();
  loadPreferences();
  // Needs the store that loadPreferences has just made, for its file name.
  m_folderHistory = std::make_unique<FolderHistory>(m_preferences->fileName(),
                                                    m_source->recentFolders(), m_recentTargets);
  // Applied after the preferences, so a remembered target folder replaces the stored default one.
  // An empty folder leaves the control as it is.
  const FolderHistory::Latest latest = m_folderHistory->restore();
  if (!latest.source.isEmpty()) m_source->setFolder(latest.source);
  if (!latest.target.isEmpty()) m_destination->setTargetFolder(latest.target);
  updateControlStates();
  // After the history, so a folder named on the command line replaces the remembered source.
  takeCommandLine(commandLine);
  acceptDrops();
  placeOnScreen(*this, *m_controlsArea, m_preferences->values);
}

// Out of line, where Preferences is complete.
MainWindow::~MainWindow() = default;

QWidget* MainWindow::createRemoveOptionGroup() {
  m_removeOptions =
      named(new RemoveKindsGroup(
                {QStringLiteral("removeScriptsChoice"), QStringLiteral("removeIFramesChoice"),
                 QStringLiteral("removeCommentsChoice"), QStringLiteral("removeAllChoice")},
                2),
            "removeOptionGroup");
  m_removeOptions->layout()->setContentsMargins(16, 4, 16, 4);
  // How far the cleaned pages are sealed goes with what is removed.
  m_sealing = new SealingChoice(m_removeOptions);
  // Sealing sits in row 2 of the group's grid, across two columns. Being a child of the group, it
  // is enabled and disabled with it, which is why updateControlStates does not name it.
  static_cast<QGridLayout*>(m_removeOptions->layout())->addWidget(m_sealing, 2, 0, 1, 2);
  return m_removeOptions;
}

// Called once, from the constructor; a second call would double the connections and so run the
// slots twice for one signal.
void MainWindow::connectHandlers() {
  connect(m_source, &SourceGroup::changed, this, &MainWindow::updateControlStates);
  // Typing a destination re-evaluates Start too, so it is never enabled on a
  // blank one.
  connect(m_destination, &DestinationGroup::changed, this, &MainWindow::updateControlStates);
  // Here any click on a choice refreshes the idle state, even on the one
  // already chosen (it brings back the maker line after a result).
  for (QRadioButton* choice : {m_destination->sameFolderChoice(), m_destination->ownFolderChoice()})
    connect(choice, &QRadioButton::clicked, this, &MainWindow::updateControlStates);
  // Qt keeps this explicit state apart from the group's: when a run ends and the group is enabled
  // again, the button stays disabled if the pages are saved to their own folder.
  connect(m_destination->ownFolderChoice(), &QRadioButton::toggled, m_recentTargets,
          &QWidget::setEnabled);
  connect(m_recentTargets, &RecentFolderButton::folderChosen, m_destination,
          &DestinationGroup::setTargetFolder);
  connect(m_panel->startButton(), &QPushButton::clicked, this, &MainWindow::startRun);
  connect(m_panel->stopButton(), &QPushButton::clicked, m_runDriver, &RunDriver::askToStop);
  // Escape stops a run as the Stop button does, with its question.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setObjectName(QStringLiteral("stopShortcut"));
  // The Stop button is hidden while idle, but the shortcut can fire at any time, so it has to test
  // the state itself.
  connect(escape, &QShortcut::activated, this, [this] {
    if (isBusy()) m_runDriver->askToStop();
  });

  connect(m_runDriver, &RunDriver::busyChanged, this, &MainWindow::updateControlStates);
  // The history object does not exist yet at this point. The lambda reads the member when the
  // signal comes, and no run begins before the constructor has ended.
  connect(m_runDriver, &RunDriver::began, this,
          [this](const QString& sourceFolder, const QString& targetFolder) {
            m_folderHistory->remember(sourceFolder, targetFolder);
          });
  connect(m_runDriver, &RunDriver::progressShown, this, &MainWindow::progressShown);

  m_menus->connectCommands([this] { editPreferences(); },
                           [this](Language language) { switchLanguage(language); });
}

// The font is set first and the fitting done last, so that the window is fitted to the new
// captions in the new font. A control with captions of its own needs a call in between.
void MainWindow::applyLanguage() {
  applyInterfaceFont(currentLanguage());
  m_removeOptions->applyLanguage();
  m_sealing->applyLanguage();
  m_panel->applyLanguage();
  m_menus->applyLanguage();
  m_recentTargets->setTexts(uiText(Text::RecentFoldersHint), uiText(Text::NoRecentFolders));
  m_result->applyLanguage();
  m_source->applyLanguage();
  m_destination->applyLanguage();
  fitToCaptions(*this, *m_controlsArea);
}

QString MainWindow::websiteAddress() const {
  // The namespace is needed: inside the class the plain name finds this member, which takes no
  // argument and hides the free function.
  return quillmere::websiteAddress(currentLanguage());
}

QString MainWindow::productsAddress() const {
  return quillmere::productsAddress(currentLanguage());
}

void MainWindow::switchLanguage(Language language) {
  setLanguage(language);
  applyLanguage();
  // The idle status line holds translated text that applyLanguage does not touch. During a run
  // this call leaves the status text alone.
  updateControlStates();
  // A store of its own, loaded first, so the other stored settings keep
  // their values; the window's own store stays as it was.
  Preferences store;
  store.load();
  // Stored as the enumerator's number, which languageFromSetting turns back into a Language in
  // loadPreferences.
  store.values.languageId = static_cast<std::int32_t>(language);
  store.save();
}

// Runs at start and again after the preferences dialog, when it replaces whatever was chosen in
// these controls with the stored values. The store is made once and then reloaded in place.
void MainWindow::loadPreferences() {
  if (!m_preferences) m_preferences = std::make_unique<Preferences>();
  m_preferences->load();
  const PreferenceValues& stored = m_preferences->values;
  // Only 1 means by folder, the index of that choice in the preferences dialog; another value
  // means by files.
  m_source->setByFolder(stored.processMethod == 1);
  m_removeOptions->setKinds(removeKindsOfSetting(stored.removeMethod));
  m_sealing->setLevel(stored.sealing);
  m_destination->setSameFolderChosen(stored.saveToSameFolder);
  m_destination->setTargetFolder(fileNameText(stored.targetFolder));
  m_destination->setRebuildsStructure(stored.rebuildFolderStructure);
  // A number that names no language keeps the current one. The captions are applied either way, as
  // the controls get their first texts here.
  if (const auto language = languageFromSetting(stored.languageId)) setLanguage(*language);
  applyLanguage();
}

void MainWindow::takeCommandLine(const CommandLine& commandLine) {
  m_unusedArguments = commandLine.unused();
  // A source folder takes precedence: the pages are then not looked at and no run is scheduled.
  if (commandLine.namesSourceFolder()) {
    m_source->setFolder(commandLine.sourceFolder());
    m_source->setByFolder(true);
    // Start follows the new source folder at once.
    updateControlStates();
    return;
  }
  m_source->addFiles(commandLine.pages());
  if (m_source->files().isEmpty()) return;
  // Pages from the command line are cleaned with the default RemoveKinds, not with the stored
  // choice set by loadPreferences.
  m_removeOptions->setKinds(RemoveKinds{});
  m_source->setByFolder(false);
  updateControlStates();
  // The engine has no rule for a blank destination: the pages then wait in
  // the list until the user gives one and presses Start.
  if (!m_destination->isSameFolderChosen() && isBlank(m_destination->targetFolder())) return;
  // Only a flag, because the constructor is still running; showEvent starts the run.
  m_startWhenShown = true;
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!m_unusedArguments.isEmpty()) {
    // Once on screen, so the box has its window; then the pages' run, if any.
    const QStringList unused = std::exchange(m_unusedArguments, {});
    QTimer::singleShot(0, this, [this, unused] {
      MessageBox::error(this, uiText(Text::ArgumentsNotUsed) + QLatin1Char('\n') +
                                  unused.join(QLatin1Char('\n')));
    });
  }
  if (!m_startWhenShown) return;
  // Cleared before the run is queued, so a later show event does not start another.
  m_startWhenShown = false;
  // Queued, so the window is on screen while the run shows its progress.
  QTimer::singleShot(0, this, reported([this] { startRun(); }));
}

// Can be called at any time and as often as wanted, as it works everything out afresh from the
// controls and the driver. After Stop, a run may be no longer busy but still active: the controls
// are then usable and Start is visible, yet disabled.
void MainWindow::updateControlStates() {
  QPushButton* start = m_panel->startButton();
  QPushButton* stop = m_panel->stopButton();
  QCheckBox* dryRun = m_panel->dryRunBox();
  if (isBusy()) {
    start->setEnabled(false);
    start->hide();
    stop->show();
    for (QWidget* area :
         std::initializer_list<QWidget*>{m_source, m_destination, m_removeOptions, dryRun})
      area->setEnabled(false);
    return;
  }
  // Every idle refresh resets the percentage and the status line, so a message put there lasts
  // only until the next one.
  m_panel->percentage()->clear();
  setStatusText(uiText(Text::MakerName) + QLatin1Char(' ') + mainSiteAddress());

  // The folder is looked up on disk at each call. For example, an existing source folder gives
  // true here, but a blank destination of the user's own still turns it to false below.
  bool canStart =
      m_source->isByFolder() ? isExistingFolder(m_source->folder()) : !m_source->files().isEmpty();
  if (!m_destination->isSameFolderChosen() && isBlank(m_destination->targetFolder()))
    canStart = false;
  // A run that still winds down after Stop must end before the next begins.
  start->setEnabled(canStart && !isRunActive());

  start->show();
  m_source->setEnabled(true);
  m_removeOptions->setEnabled(true);
  m_destination->setEnabled(true);
  dryRun->setEnabled(true);
  stop->hide();
}

void MainWindow::setStatusText(const QString& text) {
  m_statusText->setText(text);
}

QString MainWindow::statusText() const {
  return m_statusText->text();
}

void MainWindow::addSourceFiles(const QStringList& files) {
  m_source->addFiles(files);
}

void MainWindow::editPreferences() {
  // On Cancel nothing was saved, so the controls keep their present choices.
  if (!PreferencesDialog::editPreferences(this)) return;
  loadPreferences();
  updateControlStates();
}

const SourceFileList& MainWindow::files() const {
  return m_source->files();
}

bool MainWindow::isRunActive() const {
  return m_runDriver->isRunActive();
}

bool MainWindow::isBusy() const {
  return m_runDriver->isBusy();
}

RunController* MainWindow::runController() const {
  return m_runDriver->controller();
}

// A snapshot of the controls for one run. The folder and the file list are both filled in,
// whichever source is chosen; byFolder tells them apart. The preferences are those last loaded, so
// they can differ from the choices made in the window since.
RunChoices MainWindow::runChoices() const {
  RunChoices choices;
  choices.byFolder = m_source->isByFolder();
  choices.sourceFolder = m_source->folder();
  choices.includeSubfolders = m_source->includesSubfolders();
  choices.searchArchives = m_source->searchesArchives();
  choices.files = m_source->files().items();
  choices.inPlace = m_destination->isSameFolderChosen();
  choices.targetFolder = m_destination->targetFolder();
  choices.rebuildStructure = m_destination->rebuildsStructure();
  choices.kinds = m_removeOptions->kinds();
  choices.sealing = m_sealing->level();
  choices.dryRun = m_panel->dryRunBox()->isChecked();
  choices.preferences = m_preferences->values;
  return choices;
}

// Does not check the choices itself. Start is disabled while they are incomplete, and
// takeCommandLine makes its own checks before it schedules a run; another caller has to do the
// same.
void MainWindow::startRun() {
  m_runDriver->start(runChoices());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!isBusy()) {
    // A settings file that cannot be written only loses the size.
    try {
      // The exception is caught here because it must not pass through Qt's event handling, and a
      // lost size is no reason to keep the window open.
      rememberSize(*this);
    } catch (const IniWriteError&) {
    }
    event->accept();
    return;
  }
  // During a run the driver decides; ignoring the event keeps the window open.
  if (m_runDriver->askToLeave())
    event->accept();
  else
    event->ignore();
}

void MainWindow::setEndNotice(RunEndNotice notice, NoticeSender send) {
  m_runDriver->setEndNotice(std::move(notice), std::move(send));
}

void MainWindow::acceptDrops() {
  setAcceptDrops(true);
  auto* drop = new SourceDrop(this);
  // The filter sees the window's events before the window does, so the drops are handled in
  // SourceDrop and arrive here as signals.
  installEventFilter(drop);
  // The source cannot change while a run goes on.
  connect(drop, &SourceDrop::folderDropped, this, [this](const QString& folder) {
    if (isBusy()) return;
    m_source->setFolder(folder);
    m_source->setByFolder(true);
  });
  connect(drop, &SourceDrop::pagesDropped, this, [this](const QStringList& pages) {
    if (isBusy()) return;
    // Dropped pages join those already listed, and the source switches to the list so that they
    // are the ones used.
    m_source->addFiles(pages);
    m_source->setByFolder(false);
  });
  connect(drop, &SourceDrop::refused, this, [this] {
    if (!isBusy()) setStatusText(uiText(Text::DropRefused));
  });
}

}  // namespace quillmere
