#include "gui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include <climits>

#include "core/batch/PageFile.h"
#include "core/batch/RunOptionsError.h"
#include "gui/AboutDialog.h"
#include "gui/DesktopOpener.h"
#include "gui/ErrorReport.h"
#include "gui/FailureText.h"
#include "gui/FeedbackMail.h"
#include "gui/FileNameText.h"
#include "gui/Glyphs.h"
#include "gui/InterfaceFont.h"
#include "gui/MessageBox.h"
#include "gui/PreferencesDialog.h"
#include "gui/RemoveOptions.h"
#include "gui/RunController.h"
#include "gui/SourceGroup.h"
#include "gui/VersionText.h"
#include "gui/WebAddresses.h"
#include "gui/widgets/BlankText.h"
#include "gui/widgets/DestinationGroup.h"
#include "gui/widgets/RadioGroup.h"
#include "i18n/Text.h"
#include "settings/Preferences.h"

namespace quillmere {

namespace {

constexpr QSize kDesignSize(544, 567);

template <typename Widget>
Widget* named(Widget* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

bool isExistingFolder(const QString& path) {
  return !path.isEmpty() && IsFolder(fileNameBytes(path));
}

// Equal ignoring the case of the letters A to Z only.
bool sameTextAscii(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    char16_t x = a.at(i).unicode();
    char16_t y = b.at(i).unicode();
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - u'a' + u'A');
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - u'a' + u'A');
    if (x != y) return false;
  }
  return true;
}

// More lines would make the box taller than a screen.
constexpr std::size_t kMaxListedFailures = 20;

}  // namespace

MainWindow::MainWindow(const CommandLine& commandLine, QWidget* parent)
    : QMainWindow(parent), m_run(new RunController(this)) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowIcon(programIcon());

  createMenus();
  auto* central = named(new QWidget(this), "centralPanel");
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->setSpacing(6);
  m_source = new SourceGroup;
  layout->addWidget(m_source, 1);
  m_destination = new DestinationGroup(305, 24);
  m_destination->layout()->setContentsMargins(16, 8, 16, 8);
  m_destination->setSameFolderChosen(false);
  layout->addWidget(m_destination);
  layout->addWidget(createRemoveOptionGroup());
  layout->addWidget(createBottomPanel());
  setCentralWidget(central);

  QStatusBar* bar = named(statusBar(), "statusBar");
  bar->setSizeGripEnabled(false);
  bar->setFixedHeight(25);
  m_statusText = named(new QLabel(bar), "statusText");
  bar->addWidget(m_statusText, 1);

  connectHandlers();
  // The version text begins with a space of its own.
  setWindowTitle(QStringLiteral("Quillmere ") + programVersionText());
  m_stopButton->hide();
  loadPreferences();
  updateControlStates();
  takeCommandLine(commandLine);
  if (const QScreen* desktop = screen())
    move(desktop->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

// Out of line, where Preferences is complete.
MainWindow::~MainWindow() = default;

void MainWindow::createMenus() {
  QMenuBar* bar = named(menuBar(), "menuBar");
  m_fileMenu = named(bar->addMenu(QString()), "fileMenu");
  m_preferencesAction = named(new QAction(this), "preferencesAction");
  m_exitAction = named(new QAction(this), "exitAction");
  m_exitAction->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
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
  m_removeOptions = named(
      new RadioGroup({QStringLiteral("removeScriptsChoice"), QStringLiteral("removeIFramesChoice"),
                      QStringLiteral("removeCommentsChoice"), QStringLiteral("removeAllChoice")}),
      "removeOptionGroup");
  m_removeOptions->layout()->setContentsMargins(16, 6, 16, 6);
  return m_removeOptions;
}

QWidget* MainWindow::createBottomPanel() {
  auto* panel = named(new QFrame, "runPanel");
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setFixedHeight(49);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(10, 6, 10, 6);
  m_percentage = named(new QLabel(panel), "percentageLabel");
  QFont percentFont = m_percentage->font();
  percentFont.setBold(true);
  percentFont.setPixelSize(19);
  m_percentage->setFont(percentFont);
  m_percentage->setStyleSheet(QStringLiteral("color: blue;"));
  row->addWidget(m_percentage);
  row->addStretch();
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
  connect(m_startButton, &QPushButton::clicked, this, &MainWindow::startRun);
  connect(m_stopButton, &QPushButton::clicked, this, &MainWindow::askToStop);
  connect(m_exitAction, &QAction::triggered, this, &QWidget::close);

  connect(m_run, &RunController::searchFinished, this, &MainWindow::showProgressBar);
  connect(m_run, &RunController::progress, this, &MainWindow::showProgress);
  connect(m_run, &RunController::failed, this,
          [this](const PageFailure& failure) { m_failures.push_back(failure); });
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
  m_removeOptions->setTitle(uiText(Text::RemoveOptionTitle));
  m_removeOptions->setItemTexts(removeOptionTexts());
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
  // Fixed in size, but never so small that a caption is cut off; should a
  // language need more room, the window grows about its centre.
  if (QLayout* windowLayout = layout()) windowLayout->activate();
  const QPoint centre = geometry().center();
  const QSize before = size();
  setFixedSize(kDesignSize.expandedTo(minimumSizeHint()));
  if (size() != before && isVisible()) move(pos() + centre - geometry().center());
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
  m_removeOptions->setCheckedIndex(stored.removeMethod);
  m_destination->setSameFolderChosen(stored.saveToSameFolder);
  m_destination->setTargetFolder(fileNameText(stored.targetFolder));
  m_destination->setRebuildsStructure(stored.rebuildFolderStructure);
  if (const auto language = languageFromSetting(stored.languageId)) setLanguage(*language);
  applyLanguage();
}

void MainWindow::takeCommandLine(const CommandLine& commandLine) {
  if (commandLine.namesSourceFolder()) {
    m_source->setFolder(commandLine.sourceFolder());
    m_source->setByFolder(true);
    // Start follows the new source folder at once.
    updateControlStates();
    return;
  }
  m_source->addFiles(commandLine.pages());
  if (m_source->files().isEmpty()) return;
  m_removeOptions->setCheckedIndex(static_cast<int>(RemoveOption::All));
  m_source->setByFolder(false);
  updateControlStates();
  // The engine has no rule for a blank destination: the pages then wait in
  // the list until the user gives one and presses Start.
  if (!m_destination->isSameFolderChosen() && isBlank(m_destination->targetFolder())) return;
  m_startWhenShown = true;
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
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
    for (QWidget* area : std::initializer_list<QWidget*>{m_source, m_destination, m_removeOptions})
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
  m_totals = {};
  m_failures.clear();
  // The Preferences command may reload the options while the run goes on;
  // the result text is for the option that ran.
  m_runOption = removeOptionAt(m_removeOptions->checkedIndex());

  const QString sourceFolder = m_source->folder();
  const QString targetFolder = m_destination->targetFolder();
  bool started = false;
  if (!sameTextAscii(sourceFolder, targetFolder)) {
    started = beginRun(sourceFolder, targetFolder, false);
  } else if (MessageBox::question(this, uiText(Text::OverwriteQuestion), QMessageBox::No) ==
             QMessageBox::Yes) {
    // Enter must not rewrite the sources: No is this question's default. Yes
    // lets cleaned copies replace the pages they come from.
    started = beginRun(sourceFolder, targetFolder, true);
  }
  if (!started) endRun();
}

bool MainWindow::beginRun(const QString& sourceFolder, const QString& targetFolder,
                          bool overwriteSources) {
  const bool byFolder = m_source->isByFolder();
  if (byFolder && !isExistingFolder(sourceFolder)) {
    MessageBox::error(this, uiText(Text::SourceFolderMissing));
    return false;
  }
  RunJob job;
  RunOptions& options = job.options;
  const bool inPlace = m_destination->isSameFolderChosen();
  options.destination = inPlace ? Destination::InPlace : Destination::Folder;
  options.destinationFolder = inPlace ? std::string() : fileNameBytes(targetFolder);
  // A folder run mirrors the whole source path, whatever the rebuild box says.
  options.layout = byFolder                             ? FolderLayout::FullPath
                   : m_destination->rebuildsStructure() ? FolderLayout::ParentFolder
                                                        : FolderLayout::Flat;
  const EngineMode mode = SettingsForOption(m_runOption);
  // The stored choice as the last OK of Preferences left it.
  const LineBreakMode breaks =
      m_preferences->values.keepLineBreaks ? LineBreakMode::Keep : LineBreakMode::CrLf;
  options.remove = RemoveSettings(mode.removeMode, mode.includeIFrames, breaks);
  options.overwriteSources = overwriteSources;
  if (byFolder) {
    options.sourceRoot = fileNameBytes(sourceFolder);
    job.searchSourceRoot = true;
    job.includeSubfolders = m_source->includesSubfolders();
    job.searchArchives = m_source->searchesArchives();
  } else {
    for (const QString& file : m_source->files().items()) job.pages.push_back(fileNameBytes(file));
  }
  // A blank destination is the only problem the window's options can have.
  if (CheckOptions(options)) {
    MessageBox::error(this, uiText(Text::DestinationMissing));
    return false;
  }
  const qint64 pages = static_cast<qint64>(job.pages.size());
  if (!m_run->start(std::move(job))) return false;
  if (byFolder) {
    setStatusText(uiText(Text::SearchingFiles));
    m_percentage->clear();
  } else {
    showProgressBar(pages);
  }
  return true;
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

void MainWindow::showProgress(qint64 current, qint64 total, const BlockCounts& totals) {
  if (m_progressBar) m_progressBar->setValue(static_cast<int>(std::min<qint64>(current, INT_MAX)));
  m_totals = totals;
  const double percent = total > 0 ? static_cast<double>(current) / total * 100.0 : 0.0;
  m_percentage->setText(QString::asprintf("%10.2f %%", percent));
  emit progressShown(current, total);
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
  setStatusText(uiText(Text::StoppedStatus, {m_totals.scripts}));
  m_totals.scripts = 0;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!m_busy) {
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
  updateControlStates();
  setStatusText(resultText(m_runOption, m_totals));
  if (!m_closing) reportFailures();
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

}  // namespace quillmere
