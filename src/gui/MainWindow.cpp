#include "gui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include <climits>

#include "core/archive/ArchiveName.h"
#include "core/batch/PageFile.h"
#include "core/batch/RunDescription.h"
#include "core/batch/RunOptionsError.h"
#include "gui/AboutDialog.h"
#include "gui/DesktopNotice.h"
#include "gui/DesktopOpener.h"
#include "gui/ErrorReport.h"
#include "gui/FailureText.h"
#include "gui/FeedbackMail.h"
#include "gui/FileNameText.h"
#include "gui/FolderHistory.h"
#include "gui/Glyphs.h"
#include "gui/InterfaceFont.h"
#include "gui/MessageBox.h"
#include "gui/PreferencesDialog.h"
#include "gui/RemoveKindsGroup.h"
#include "gui/RunChoices.h"
#include "gui/RunController.h"
#include "gui/RunDriver.h"
#include "gui/RunResultBar.h"
#include "gui/SealingChoice.h"
#include "gui/SourceDrop.h"
#include "gui/SourceGroup.h"
#include "gui/VersionText.h"
#include "gui/WebAddresses.h"
#include "gui/widgets/BlankText.h"
#include "gui/widgets/DestinationGroup.h"
#include "gui/widgets/RecentFolderButton.h"
#include "i18n/Text.h"
#include "settings/IniFile.h"
#include "settings/Preferences.h"

namespace quillmere {

namespace {

constexpr QSize kDesignSize(544, 567);
// What a desktop's frame around the window takes at most, title bar included.
constexpr QSize kFrameAllowance(16, 32);

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

}  // namespace

MainWindow::MainWindow(const CommandLine& commandLine, QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowIcon(programIcon());

  createMenus();
  auto* central = named(new QWidget(this), "centralPanel");
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(8, 4, 8, 4);
  outer->setSpacing(4);
  // On a screen too small for them (or at a large scale, or in a language of
  // taller captions) the controls scroll; Start and the status stay in sight.
  m_controlsArea = named(new QScrollArea(central), "controlsArea");
  m_controlsArea->setWidgetResizable(true);
  m_controlsArea->setFrameShape(QFrame::NoFrame);
  m_controlsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* controls = named(new QWidget, "controls");
  auto* layout = new QVBoxLayout(controls);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  m_source = new SourceGroup;
  layout->addWidget(m_source, 1);
  m_destination = new DestinationGroup(305, 24);
  m_destination->layout()->setContentsMargins(16, 4, 16, 4);
  m_destination->setSameFolderChosen(false);
  m_recentTargets = named(new RecentFolderButton(m_destination), "recentTargetFoldersButton");
  m_recentTargets->setFixedSize(24, 24);
  static_cast<QGridLayout*>(m_destination->layout())->addWidget(m_recentTargets, 1, 2);
  layout->addWidget(m_destination);
  layout->addWidget(createRemoveOptionGroup());
  m_controlsArea->setWidget(controls);
  outer->addWidget(m_controlsArea, 1);
  m_result = new RunResultBar(central);
  outer->addWidget(m_result);
  outer->addWidget(createBottomPanel());
  setCentralWidget(central);

  QStatusBar* bar = named(statusBar(), "statusBar");
  bar->setSizeGripEnabled(true);
  m_statusText = named(new QLabel(bar), "statusText");
  bar->addWidget(m_statusText, 1);
  m_runDriver = new RunDriver({this, m_percentage, m_statusText, bar, m_result}, this);

  connectHandlers();
  // The version text begins with a space of its own.
  setWindowTitle(QStringLiteral("Quillmere") + programVersionText());
  m_stopButton->hide();
  loadPreferences();
  m_folderHistory = std::make_unique<FolderHistory>(m_preferences->fileName(),
                                                    m_source->recentFolders(), m_recentTargets);
  const FolderHistory::Latest latest = m_folderHistory->restore();
  if (!latest.source.isEmpty()) m_source->setFolder(latest.source);
  if (!latest.target.isEmpty()) m_destination->setTargetFolder(latest.target);
  updateControlStates();
  takeCommandLine(commandLine);
  acceptDrops();
  placeOnScreen();
}

// Out of line, where Preferences is complete.
MainWindow::~MainWindow() = default;

void MainWindow::createMenus() {
  QMenuBar* bar = named(menuBar(), "menuBar");
  m_fileMenu = named(bar->addMenu(QString()), "fileMenu");
  m_preferencesAction = named(new QAction(this), "preferencesAction");
  m_exitAction = named(new QAction(this), "exitAction");
  m_exitAction->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  // The platform's Quit keys, and Ctrl+Q where its theme has none (Qt's
  // generic one, say).
  QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
  if (!quitKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Q)))
    quitKeys << QKeySequence(Qt::CTRL | Qt::Key_Q);
  m_exitAction->setShortcuts(quitKeys);
  m_fileMenu->addAction(m_preferencesAction);
  m_fileMenu->addSeparator();
  m_fileMenu->addAction(m_exitAction);

  m_optionsMenu = named(bar->addMenu(QString()), "optionsMenu");
  m_languagesMenu = named(m_optionsMenu->addMenu(QString()), "languagesMenu");
  m_englishAction = named(new QAction(this), "englishAction");
  m_simplifiedChineseAction = named(new QAction(this), "simplifiedChineseAction");
  m_traditionalChineseAction = named(new QAction(this), "traditionalChineseAction");
  for (QAction* action : {m_englishAction, m_simplifiedChineseAction, m_traditionalChineseAction}) {
    action->setCheckable(true);
    m_languagesMenu->addAction(action);
  }

  m_helpMenu = named(bar->addMenu(QString()), "helpMenu");
  m_contentsAction = named(new QAction(this), "contentsAction");
  m_tipsAction = named(new QAction(this), "tipsAction");
  m_productsAction = named(new QAction(this), "productsAction");
  m_websiteAction = named(new QAction(this), "websiteAction");
  m_feedbackAction = named(new QAction(this), "feedbackAction");
  m_aboutAction = named(new QAction(this), "aboutAction");
  m_aboutAction->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
  m_helpMenu->addSeparator();
  m_helpMenu->addAction(m_contentsAction);
  m_helpMenu->addAction(m_tipsAction);
  m_helpMenu->addSeparator();
  m_helpMenu->addAction(m_productsAction);
  m_helpMenu->addSeparator();
  m_helpMenu->addAction(m_websiteAction);
  m_helpMenu->addAction(m_feedbackAction);
  m_helpMenu->addSeparator();
  m_helpMenu->addAction(m_aboutAction);
}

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
  static_cast<QGridLayout*>(m_removeOptions->layout())->addWidget(m_sealing, 2, 0, 1, 2);
  return m_removeOptions;
}

QWidget* MainWindow::createBottomPanel() {
  auto* panel = named(new QFrame, "runPanel");
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setFixedHeight(44);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(10, 4, 10, 4);
  m_percentage = named(new QLabel(panel), "percentageLabel");
  QFont percentFont = m_percentage->font();
  percentFont.setBold(true);
  percentFont.setPixelSize(19);
  m_percentage->setFont(percentFont);
  // Readable on light and dark themes alike.
  m_percentage->setForegroundRole(QPalette::Link);
  row->addWidget(m_percentage);
  row->addStretch();
  m_dryRun = named(new QCheckBox(panel), "dryRunBox");
  row->addWidget(m_dryRun);
  m_startButton = named(new QPushButton(panel), "startButton");
  m_startButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  m_stopButton = named(new QPushButton(panel), "stopButton");
  m_stopButton->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
  for (QPushButton* button : {m_startButton, m_stopButton}) {
    button->setMinimumSize(198, 32);
    row->addWidget(button);
  }
  return panel;
}

void MainWindow::connectHandlers() {
  connect(m_source, &SourceGroup::changed, this, &MainWindow::updateControlStates);
  // Typing a destination re-evaluates Start too, so it is never enabled on a
  // blank one.
  connect(m_destination, &DestinationGroup::changed, this, &MainWindow::updateControlStates);
  // Here any click on a choice refreshes the idle state, even on the one
  // already chosen (it brings back the maker line after a result).
  for (QRadioButton* choice : {m_destination->sameFolderChoice(), m_destination->ownFolderChoice()})
    connect(choice, &QRadioButton::clicked, this, &MainWindow::updateControlStates);
  connect(m_destination->ownFolderChoice(), &QRadioButton::toggled, m_recentTargets,
          &QWidget::setEnabled);
  connect(m_recentTargets, &RecentFolderButton::folderChosen, m_destination,
          &DestinationGroup::setTargetFolder);
  connect(m_startButton, &QPushButton::clicked, this, &MainWindow::startRun);
  connect(m_stopButton, &QPushButton::clicked, m_runDriver, &RunDriver::askToStop);
  // Escape stops a run as the Stop button does, with its question.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setObjectName(QStringLiteral("stopShortcut"));
  connect(escape, &QShortcut::activated, this, [this] {
    if (isBusy()) m_runDriver->askToStop();
  });
  connect(m_exitAction, &QAction::triggered, this, &QWidget::close);

  connect(m_runDriver, &RunDriver::busyChanged, this, &MainWindow::updateControlStates);
  connect(m_runDriver, &RunDriver::began, this,
          [this](const QString& sourceFolder, const QString& targetFolder) {
            m_folderHistory->remember(sourceFolder, targetFolder);
          });
  connect(m_runDriver, &RunDriver::progressShown, this, &MainWindow::progressShown);

  // Commands that write the settings file or ask the desktop can fail; their
  // errors go to the error report and the program goes on.
  const std::pair<QAction*, std::function<void()>> commands[] = {
      {m_preferencesAction, [this] { editPreferences(); }},
      {m_englishAction, [this] { switchLanguage(Language::English); }},
      {m_simplifiedChineseAction, [this] { switchLanguage(Language::SimplifiedChinese); }},
      {m_traditionalChineseAction, [this] { switchLanguage(Language::TraditionalChinese); }},
      {m_contentsAction, [this] { showContents(); }},
      {m_tipsAction, [this] { showTips(); }},
      {m_productsAction, [this] { openProductsPage(); }},
      {m_websiteAction, [this] { openWebsite(); }},
      {m_feedbackAction, [this] { sendFeedback(); }},
      {m_aboutAction, [this] { showAbout(); }}};
  for (const auto& [action, command] : commands)
    connect(action, &QAction::triggered, this, reported(command));
}

void MainWindow::applyLanguage() {
  applyInterfaceFont(currentLanguage());
  m_removeOptions->applyLanguage();
  m_sealing->applyLanguage();
  m_startButton->setText(uiText(Text::StartButton));
  m_fileMenu->setTitle(uiText(Text::FileMenu));
  m_exitAction->setText(uiText(Text::ExitCommand));
  m_preferencesAction->setText(uiText(Text::PreferencesCommand));
  m_optionsMenu->setTitle(uiText(Text::OptionsMenu));
  m_languagesMenu->setTitle(uiText(Text::LanguagesMenu));
  m_englishAction->setText(uiText(Text::EnglishLanguage));
  m_simplifiedChineseAction->setText(uiText(Text::SimplifiedChineseLanguage));
  m_traditionalChineseAction->setText(uiText(Text::TraditionalChineseLanguage));
  m_helpMenu->setTitle(uiText(Text::HelpMenu));
  m_contentsAction->setText(uiText(Text::ContentsCommand));
  m_tipsAction->setText(uiText(Text::TipsCommand));
  m_aboutAction->setText(uiText(Text::AboutCommand));
  m_websiteAction->setText(uiText(Text::WebsiteCommand));
  m_feedbackAction->setText(uiText(Text::FeedbackCommand));
  m_productsAction->setText(uiText(Text::ProductsCommand));
  m_stopButton->setText(uiText(Text::StopButton));
  m_dryRun->setText(uiText(Text::DryRunBox));
  m_dryRun->setToolTip(uiText(Text::DryRunHint));
  m_recentTargets->setTexts(uiText(Text::RecentFoldersHint), uiText(Text::NoRecentFolders));
  m_result->applyLanguage();
  m_source->applyLanguage();
  m_destination->applyLanguage();
  updateLanguageActions();
  fitToCaptions();
}

void MainWindow::updateLanguageActions() {
  const Language current = currentLanguage();
  m_englishAction->setChecked(current == Language::English);
  m_simplifiedChineseAction->setChecked(current == Language::SimplifiedChinese);
  m_traditionalChineseAction->setChecked(current == Language::TraditionalChinese);
}

QString MainWindow::websiteAddress() const {
  return quillmere::websiteAddress(currentLanguage());
}

QString MainWindow::productsAddress() const {
  return quillmere::productsAddress(currentLanguage());
}

void MainWindow::fitToCaptions() {
  // Never so small that a caption is cut off; should a language need more
  // room, the window grows about its centre.
  QWidget* controls = m_controlsArea->widget();
  controls->layout()->activate();
  // As wide as the controls need, never scrolled sideways; a few rows high
  // at least.
  m_controlsArea->setMinimumSize(
      controls->minimumSizeHint().width() + m_controlsArea->verticalScrollBar()->sizeHint().width(),
      controls->minimumSizeHint().height() / 4);
  if (QLayout* windowLayout = layout()) windowLayout->activate();
  const QPoint centre = geometry().center();
  const QSize before = size();
  setMinimumSize(minimumSizeHint());
  if (size() != before && isVisible()) move(pos() + centre - geometry().center());
}

void MainWindow::placeOnScreen() {
  const PreferenceValues& stored = m_preferences->values;
  // Without a stored size: the design size, or what the controls need
  // without scrolling where a language's captions need more.
  const int scrolled =
      m_controlsArea->widget()->minimumSizeHint().height() - m_controlsArea->minimumHeight();
  QSize wanted = stored.windowWidth > 0 && stored.windowHeight > 0
                     ? QSize(stored.windowWidth, stored.windowHeight)
                     : kDesignSize.expandedTo(minimumSize() + QSize(0, scrolled));
  const QScreen* desktop = screen();
  if (!desktop) {
    resize(wanted.expandedTo(minimumSize()));
    return;
  }
  // Room for the frame the desktop adds: the title bar and the menus must
  // stay on a small screen or at a large scale.
  const QRect room = desktop->availableGeometry();
  wanted = wanted.boundedTo(room.size() - kFrameAllowance).expandedTo(minimumSize());
  resize(wanted);
  const QPoint centred = room.center() - QPoint(width() / 2, height() / 2);
  move(std::max(centred.x(), room.left()), std::max(centred.y(), room.top()));
}

void MainWindow::rememberSize() {
  Preferences store;
  store.load();
  store.values.windowWidth = width();
  store.values.windowHeight = height();
  store.save();
}

void MainWindow::switchLanguage(Language language) {
  setLanguage(language);
  applyLanguage();
  updateControlStates();
  // A store of its own, loaded first, so the other stored settings keep
  // their values; the window's own store stays as it was.
  Preferences store;
  store.load();
  store.values.languageId = static_cast<std::int32_t>(language);
  store.save();
}

void MainWindow::loadPreferences() {
  if (!m_preferences) m_preferences = std::make_unique<Preferences>();
  m_preferences->load();
  const PreferenceValues& stored = m_preferences->values;
  m_source->setByFolder(stored.processMethod == 1);
  m_removeOptions->setKinds(removeKindsOfSetting(stored.removeMethod));
  m_sealing->setLevel(stored.sealing);
  m_destination->setSameFolderChosen(stored.saveToSameFolder);
  m_destination->setTargetFolder(fileNameText(stored.targetFolder));
  m_destination->setRebuildsStructure(stored.rebuildFolderStructure);
  if (const auto language = languageFromSetting(stored.languageId)) setLanguage(*language);
  applyLanguage();
}

void MainWindow::takeCommandLine(const CommandLine& commandLine) {
  m_unusedArguments = commandLine.unused();
  if (commandLine.namesSourceFolder()) {
    m_source->setFolder(commandLine.sourceFolder());
    m_source->setByFolder(true);
    // Start follows the new source folder at once.
    updateControlStates();
    return;
  }
  m_source->addFiles(commandLine.pages());
  if (m_source->files().isEmpty()) return;
  m_removeOptions->setKinds(RemoveKinds{});
  m_source->setByFolder(false);
  updateControlStates();
  // The engine has no rule for a blank destination: the pages then wait in
  // the list until the user gives one and presses Start.
  if (!m_destination->isSameFolderChosen() && isBlank(m_destination->targetFolder())) return;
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
  m_startWhenShown = false;
  // Queued, so the window is on screen while the run shows its progress.
  QTimer::singleShot(0, this, reported([this] { startRun(); }));
}

void MainWindow::updateControlStates() {
  if (isBusy()) {
    m_startButton->setEnabled(false);
    m_startButton->hide();
    m_stopButton->show();
    for (QWidget* area :
         std::initializer_list<QWidget*>{m_source, m_destination, m_removeOptions, m_dryRun})
      area->setEnabled(false);
    return;
  }
  m_percentage->clear();
  setStatusText(uiText(Text::MakerName) + QLatin1Char(' ') + mainSiteAddress());

  bool canStart =
      m_source->isByFolder() ? isExistingFolder(m_source->folder()) : !m_source->files().isEmpty();
  if (!m_destination->isSameFolderChosen() && isBlank(m_destination->targetFolder()))
    canStart = false;
  // A run that still winds down after Stop must end before the next begins.
  m_startButton->setEnabled(canStart && !isRunActive());

  m_startButton->show();
  m_source->setEnabled(true);
  m_removeOptions->setEnabled(true);
  m_destination->setEnabled(true);
  m_dryRun->setEnabled(true);
  m_stopButton->hide();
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
  if (!PreferencesDialog::editPreferences(this)) return;
  loadPreferences();
  updateControlStates();
}

void MainWindow::showContents() {
  MessageBox::information(this, uiText(Text::ContentsText));
}

void MainWindow::showTips() {
  MessageBox::information(this, uiText(Text::TipsText));
}

void MainWindow::openProductsPage() {
  openLink(productsAddress(), LinkFailure::Report);
}

void MainWindow::openWebsite() {
  openLink(websiteAddress(), LinkFailure::Report);
}

void MainWindow::sendFeedback() {
  sendFeedbackMail();
}

void MainWindow::showAbout() {
  AboutDialog::showModal(this);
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
  choices.dryRun = m_dryRun->isChecked();
  choices.preferences = m_preferences->values;
  return choices;
}

void MainWindow::startRun() {
  m_runDriver->start(runChoices());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!isBusy()) {
    // A settings file that cannot be written only loses the size.
    try {
      rememberSize();
    } catch (const IniWriteError&) {
    }
    event->accept();
    return;
  }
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
  installEventFilter(drop);
  // The source cannot change while a run goes on.
  connect(drop, &SourceDrop::folderDropped, this, [this](const QString& folder) {
    if (isBusy()) return;
    m_source->setFolder(folder);
    m_source->setByFolder(true);
  });
  connect(drop, &SourceDrop::pagesDropped, this, [this](const QStringList& pages) {
    if (isBusy()) return;
    m_source->addFiles(pages);
    m_source->setByFolder(false);
  });
  connect(drop, &SourceDrop::refused, this, [this] {
    if (!isBusy()) setStatusText(uiText(Text::DropRefused));
  });
}

}  // namespace quillmere
