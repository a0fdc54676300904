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
#include "gui/RunController.h"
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

bool isExistingFolder(const QString& path) {
  return !path.isEmpty() && isFolder(fileNameBytes(path));
}

// Every name the window cleans: a backup must never end like one.
const std::vector<std::string> kPageEndings = {"htm", "html", "warc", "warc.gz"};

// More lines would make the box taller than a screen.
constexpr std::size_t kMaxListedFailures = 20;

}  // namespace

MainWindow::MainWindow(const CommandLine& commandLine, QWidget* parent)
    : QMainWindow(parent),
      m_run(new RunController(this)),
      m_sendNotice(
          [](const QString& title, const QString& body) { showDesktopNotice(title, body); }) {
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
  connect(m_stopButton, &QPushButton::clicked, this, &MainWindow::askToStop);
  // Escape stops a run as the Stop button does, with its question.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setObjectName(QStringLiteral("stopShortcut"));
  connect(escape, &QShortcut::activated, this, [this] {
    if (m_busy) askToStop();
  });
  connect(m_exitAction, &QAction::triggered, this, &QWidget::close);

  connect(m_run, &RunController::searchFinished, this, [this](qint64 pages) {
    m_noPages = pages == 0;
    showProgressBar(pages);
  });
  connect(m_run, &RunController::progress, this, &MainWindow::showProgress);
  connect(m_run, &RunController::failed, this,
          [this](const PageFailure& failure) { m_failures.push_back(failure); });
  connect(m_run, &RunController::overwriteAsked, this, &MainWindow::askToOverwrite);
  connect(m_run, &RunController::refused, this, &MainWindow::refuseClashes);
  connect(m_run, &RunController::finished, this, &MainWindow::endRun);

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
  if (m_busy) {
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
  return m_run->isRunning();
}

void MainWindow::startRun() {
  if (isRunActive()) return;
  m_busy = true;
  updateControlStates();
  m_summary = {};
  m_stopped = m_noPages = false;
  m_failures.clear();
  m_endStatus.clear();
  m_result->clearResult();
  m_endNotice.runStarted();
  // The Preferences command may reload the options while the run goes on;
  // the result text is for the kinds that ran.
  m_runKinds = m_removeOptions->kinds();
  if (beginRun()) return;
  if (m_endStatus.isEmpty()) m_endStatus = uiText(Text::CancelledStatus);
  endRun();
}

bool MainWindow::beginRun() {
  const bool byFolder = m_source->isByFolder();
  const QString sourceFolder = m_source->folder();
  if (byFolder && !isExistingFolder(sourceFolder)) {
    MessageBox::error(this, uiText(Text::SourceFolderMissing));
    return false;
  }
  const bool inPlace = m_destination->isSameFolderChosen();
  const QString targetFolder = m_destination->targetFolder();
  // Taken against the working folder, which the user does not see.
  if (!inPlace && !isBlank(targetFolder) &&
      !trimBlanks(targetFolder).startsWith(QLatin1Char('/'))) {
    MessageBox::error(this, uiText(Text::RelativeDestination, {targetFolder}));
    return false;
  }
  RunDescription run;
  RunOptions& options = run.options;
  options.destination = inPlace ? Destination::InPlace : Destination::Folder;
  options.destinationFolder = inPlace ? std::string() : fileNameBytes(targetFolder);
  // Rebuilding keeps a folder's name and the tree below it, and a page's
  // own folder's name; otherwise every page goes into the destination.
  const bool rebuild = m_destination->rebuildsStructure();
  run.folderLayout = rebuild ? FolderLayout::SourceTree : FolderLayout::Flat;
  run.pageLayout = rebuild ? FolderLayout::ParentFolder : FolderLayout::Flat;
  // The stored choice as the last OK of Preferences left it.
  const LineBreakMode breaks =
      m_preferences->values.keepLineBreaks ? LineBreakMode::Keep : LineBreakMode::CrLf;
  options.remove = RemoveSettings(m_runKinds, breaks, m_preferences->values.styles);
  options.seal.level = m_sealing->level();
  options.dryRun = m_runIsDry = m_dryRun->isChecked();
  // The originals of pages rewritten in place, kept as the command line keeps them.
  options.backups = m_preferences->values.backups;
  options.backupSuffix = m_preferences->values.backupSuffix;
  if (options.backups != BackupControl::None &&
      checkBackupSuffix(options.backupSuffix, kPageEndings)) {
    MessageBox::error(this,
                      uiText(Text::BackupSuffixRefused, {fileNameText(options.backupSuffix)}));
    return false;
  }
  // Pages that would replace their sources are counted by the plan and the
  // user is asked before any is written.
  options.overwriteSources = true;
  options.jobs = 0;  // one page per processor, as the command line
  run.skipDestination = true;
  if (byFolder) {
    run.sources.push_back({fileNameBytes(sourceFolder), {}, true, m_source->includesSubfolders()});
    if (m_source->searchesArchives()) run.extensions = kArchiveExtensions;
  } else {
    for (const QString& file : m_source->files().items())
      run.sources.push_back({fileNameBytes(file), {}, false, false});
  }
  // A blank destination is the only problem the window's options can have.
  if (checkOptions(options)) {
    MessageBox::error(this, uiText(Text::DestinationMissing));
    return false;
  }
  const qint64 pages = static_cast<qint64>(run.sources.size());
  // In place the results are beside their sources: the folder searched, or
  // the first page's own.
  m_resultFolder = !inPlace   ? targetFolder
                   : byFolder ? sourceFolder
                              : QFileInfo(m_source->files().items().value(0)).absolutePath();
  if (!m_run->start(std::move(run))) return false;
  m_folderHistory->remember(byFolder ? sourceFolder : QString(),
                            inPlace ? QString() : m_resultFolder);
  if (byFolder) {
    setStatusText(uiText(Text::SearchingFiles));
    m_percentage->clear();
  } else {
    showProgressBar(pages);
  }
  return true;
}

void MainWindow::askToOverwrite(qint64 pages) {
  // Enter must not rewrite the sources: No is this question's default.
  const bool overwrite =
      MessageBox::question(
          this, uiText(pages == 1 ? Text::OverwriteQuestionOne : Text::OverwriteQuestion, {pages}),
          QMessageBox::No) == QMessageBox::Yes;
  if (!overwrite) m_endStatus = uiText(Text::CancelledStatus);
  m_run->answerOverwrite(overwrite);
}

void MainWindow::refuseClashes(const QList<PageFailure>& clashes) {
  m_endStatus = uiText(Text::CancelledStatus);
  QString lines;
  for (qsizetype i = 0; i < clashes.size() && i < static_cast<qsizetype>(kMaxListedFailures); ++i)
    lines += QLatin1Char('\n') + failureText(clashes[i]);
  if (clashes.size() > static_cast<qsizetype>(kMaxListedFailures)) lines += QStringLiteral("\n...");
  MessageBox::error(this, uiText(Text::ClashRefused) + lines);
}

void MainWindow::showProgressBar(qint64 pages) {
  delete m_progressBar;
  QStatusBar* bar = statusBar();
  m_progressBar = new QProgressBar(bar);
  m_progressBar->setTextVisible(false);
  m_progressBar->setRange(0, static_cast<int>(std::min<qint64>(pages, INT_MAX)));
  m_progressBar->setValue(0);
  m_progressBar->setGeometry(bar->rect());
  m_progressBar->show();
  m_progressBar->raise();
}

void MainWindow::showProgress(qint64 current, qint64 total, const RunSummary& soFar) {
  m_summary = soFar;
  if (m_progressBar) m_progressBar->setValue(static_cast<int>(std::min<qint64>(current, INT_MAX)));
  const double percent = total > 0 ? static_cast<double>(current) / total * 100.0 : 0.0;
  m_percentage->setText(QString::asprintf("%10.2f %%", percent));
  emit progressShown(current, total);
}

// Stopped or finished, with the counts of pages as the command line's summary
// gives them and the blocks removed.
QString MainWindow::runStatus() const {
  if (!m_endStatus.isEmpty()) return m_endStatus;
  if (m_noPages && !m_stopped) return uiText(Text::NoPagesStatus);
  const auto count = [](std::size_t n) { return static_cast<qint64>(n); };
  // Web archives among the pages: their records too.
  const QString records = m_summary.archives > 0
                              ? uiText(Text::RecordsStatus, {count(m_summary.records.read),
                                                             count(m_summary.records.cleaned)})
                              : QString();
  const Text pages = m_stopped    ? Text::StoppedStatus
                     : m_runIsDry ? Text::DryRunStatus
                                  : Text::PagesStatus;
  return uiText(pages,
                {count(m_summary.cleaned), count(m_summary.unchanged), count(m_summary.failed)}) +
         records + resultText(m_runKinds, m_summary.removed);
}

void MainWindow::askToStop() {
  // The run waits after its page in progress until the answer is in.
  m_run->pause();
  const bool stop =
      MessageBox::question(this, uiText(Text::StopQuestion), QMessageBox::Yes) == QMessageBox::Yes;
  if (stop) m_run->requestStop();
  m_run->resume();
  if (!stop) return;
  m_busy = false;
  updateControlStates();
  m_stopped = true;
  setStatusText(runStatus());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!m_busy) {
    // A settings file that cannot be written only loses the size.
    try {
      rememberSize();
    } catch (const IniWriteError&) {
    }
    event->accept();
    return;
  }
  m_run->pause();
  const bool leave = MessageBox::question(this, uiText(Text::ExitWhileRunningQuestion),
                                          QMessageBox::Yes) == QMessageBox::Yes;
  if (leave) {
    m_busy = false;
    m_run->requestStop();
    m_closing = isRunActive();
  }
  m_run->resume();
  if (leave)
    event->accept();
  else
    event->ignore();
}

void MainWindow::endRun() {
  delete m_progressBar;
  m_progressBar = nullptr;
  m_busy = false;
  m_summary = m_run->summary();
  updateControlStates();
  setStatusText(runStatus());
  if (m_closing) return;
  // Only a run that got to its pages has results to show.
  if (m_endStatus.isEmpty() && !m_noPages)
    m_result->showResult(m_runIsDry ? QString() : m_resultFolder, m_run->changedPages(),
                         m_runIsDry);
  if (m_endNotice.isDue(isActiveWindow()))
    m_sendNotice(uiText(Text::RunFinishedTitle), statusText());
  reportFailures();
}

void MainWindow::reportFailures() {
  if (m_failures.empty()) return;
  qint64 pages = 0;
  QString lines;
  std::size_t listed = 0;
  for (const PageFailure& failure : m_failures) {
    ++pages;
    if (listed++ < kMaxListedFailures) lines += QLatin1Char('\n') + failureText(failure);
  }
  if (listed > kMaxListedFailures) lines += QStringLiteral("\n...");
  m_failures.clear();
  MessageBox::error(this, failedPagesHeading(pages) + lines);
}

void MainWindow::setEndNotice(RunEndNotice notice, NoticeSender send) {
  m_endNotice = std::move(notice);
  m_sendNotice = std::move(send);
}

void MainWindow::acceptDrops() {
  setAcceptDrops(true);
  auto* drop = new SourceDrop(this);
  installEventFilter(drop);
  // The source cannot change while a run goes on.
  connect(drop, &SourceDrop::folderDropped, this, [this](const QString& folder) {
    if (m_busy) return;
    m_source->setFolder(folder);
    m_source->setByFolder(true);
  });
  connect(drop, &SourceDrop::pagesDropped, this, [this](const QStringList& pages) {
    if (m_busy) return;
    m_source->addFiles(pages);
    m_source->setByFolder(false);
  });
  connect(drop, &SourceDrop::refused, this, [this] {
    if (!m_busy) setStatusText(uiText(Text::DropRefused));
  });
}

}  // namespace quillmere
