// The main window's side of a run: Start, the gathering of the pages, the
// engine on its worker thread, progress, Stop and the close query.
#include "app/FormatText.h"
#include "app/RemoveOptions.h"
#include "app/RunGate.h"
#include "app/Unit1.h"
#include "app/WorkerRun.h"
#include "controls/ButtonEdit.h"
#include "controls/LabeledButtonEdit.h"
#include "core/RunOptionsError.h"
#include "core/SearchFiles.h"
#include "settings/lmMsgbox.h"
#include "settings/uRCLanguage.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>

#include <algorithm>
#include <climits>
#include <exception>
#include <functional>
#include <utility>

namespace quillmere {

namespace {

// Equal ignoring the case of the letters A to Z only.
bool SameTextAscii(const QString& a, const QString& b) {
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

std::string LocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// More lines would make the box taller than a screen.
constexpr std::size_t kMaxListedFailures = 20;

// Runs a clean-up when the scope is left, also by an exception.
template <typename CleanUp>
class ScopeExit {
 public:
  explicit ScopeExit(CleanUp cleanUp) : Action(std::move(cleanUp)) {}
  ~ScopeExit() { Action(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  CleanUp Action;
};

}  // namespace

void TForm1::btnStartClick() {
  if (RunActive) return;
  Busy = true;
  UpdateControlStates();
  StopRequested = false;
  ScriptsTotal = IFramesTotal = CommentsTotal = 0;
  Failures.clear();
  // The Preferences command may reload the options while the run goes on;
  // the result text is for the option that ran.
  const int option = RemoveOptionIndex();

  const QString sourcePath = lmLabeledButtonEditIn->text();
  const QString targetPath = lmButtonEditOut->text();
  try {
    if (SameTextAscii(sourcePath, targetPath)) {
      if (AskConfirmation(LoadText(2), false) == IdYes) RunJob(sourcePath, targetPath, true);
    } else {
      RunJob(sourcePath, targetPath, false);
    }
  } catch (const std::exception& error) {
    // Back to the idle state all the same, so the window is not left busy.
    ShowError(QString::fromLocal8Bit(error.what()));
  }

  Busy = false;
  UpdateControlStates();
  StopRequested = false;
  SetStatusText(ResultText(option, ScriptsTotal, IFramesTotal, CommentsTotal));
  if (!Closing) ReportFailures();
}

namespace {

// The run's reports go to the window, which shows each while the worker
// waits, so the window's stop request answers each one, in list order.
class WindowSink : public RunSink {
 public:
  using Show = std::function<void(const PageReport& report, bool& stop)>;
  WindowSink(QObject* window, Show show) : Window(window), ShowReport(std::move(show)) {}

  void pageDone(const PageReport& report) override {
    QMetaObject::invokeMethod(
        Window, [&] { ShowReport(report, StopAsked); }, Qt::BlockingQueuedConnection);
  }
  void pageFailed(const PageFailure& failure) override { Failures.push_back(failure); }
  RunRequest nextStep() override {
    // Held here while the window asks a question about the run.
    RunGate::HoldPoint();
    return StopAsked ? RunRequest::Stop : RunRequest::Continue;
  }

  // Collected on the worker, read only after it has ended.
  std::vector<PageFailure> Failures;

 private:
  QObject* Window;
  Show ShowReport;
  bool StopAsked = false;
};

}  // namespace

void TForm1::RunJob(const QString& sourcePath, const QString& targetPath, bool overwriteConsented) {
  const bool byFolder = PageControl1->currentWidget() == TabByFolder;
  if (byFolder && !QFileInfo(sourcePath).isDir()) {
    ShowError(LoadText(4));
    return;
  }
  RunActive = true;
  const ScopeExit runEnds([this] { RunActive = false; });

  std::vector<std::string> list;
  if (byFolder) {
    SearchSourceFolder(sourcePath, ChkIncludeSubfolders->isChecked(), list);
  } else {
    list.reserve(static_cast<std::size_t>(SourceFiles.Count()));
    for (const QString& file : SourceFiles.Items()) list.push_back(LocalPath(file));
  }

  ProgressBar = new QProgressBar(StatusBar1);
  const ScopeExit barEnds([this] {
    delete ProgressBar;
    ProgressBar = nullptr;
  });
  ProgressBar->setTextVisible(false);
  ProgressBar->setRange(0, static_cast<int>(std::min<std::size_t>(list.size(), INT_MAX)));
  ProgressBar->setValue(0);
  ProgressBar->setGeometry(StatusBar1->rect());
  ProgressBar->show();
  ProgressBar->raise();
  StatusBar1->repaint();

  const int option = RemoveOptionIndex();
  const bool sameDir = RadioSaveToSameDir->isChecked();
  RunOptions options;
  options.destination = sameDir ? Destination::InPlace : Destination::Folder;
  options.destinationFolder = sameDir ? std::string() : LocalPath(targetPath);
  options.layout = byFolder                                 ? FolderLayout::FullPath
                   : ChkRebuildFolderStructure->isChecked() ? FolderLayout::ParentFolder
                                                            : FolderLayout::Flat;
  options.sourceRoot = byFolder ? LocalPath(sourcePath) : std::string();
  options.remove = RemoveSettings{RemoveModeFromOption(option), IncludeIFramesForOption(option)};
  options.overwriteSources = overwriteConsented;

  if (const std::optional<OptionsProblem> problem = CheckOptions(options)) {
    ShowError(QString::fromUtf8(Describe(*problem)));
    return;
  }
  const BatchRun run(options);
  WindowSink sink(this,
                  [this](const PageReport& report, bool& stop) { EngineProgress(report, stop); });
  RunOnWorker([&] { run.run(list, sink); });
  Failures = std::move(sink.Failures);
}

void TForm1::SearchSourceFolder(const QString& folder, bool recurse,
                                std::vector<std::string>& list) {
  SetStatusText(LoadText(1));
  LabelPencentage->clear();
  // The search always runs to its end, held while a question is open; a stop
  // request takes effect at the engine's first report.
  SearchOptions search;
  search.recurse = recurse;
  search.stopRequested = [] {
    RunGate::HoldPoint();
    return false;
  };
  const std::string base = LocalPath(folder);
  RunOnWorker([&] { SearchFiles(base, search, list); });
}

void TForm1::EngineProgress(const PageReport& report, bool& stop) {
  const auto current = static_cast<qint64>(report.position);
  const auto total = static_cast<qint64>(report.listSize);
  if (ProgressBar) ProgressBar->setValue(static_cast<int>(current));
  ScriptsTotal = report.totals.scripts;
  IFramesTotal = report.totals.iframes;
  CommentsTotal = report.totals.comments;
  const double percent = total > 0 ? static_cast<double>(current) / total * 100.0 : 0.0;
  LabelPencentage->setText(QString::asprintf("%10.2f %%", percent));
  stop = StopRequested;
  emit ProgressShown(current, total);
}

void TForm1::BitBtnStopClick() {
  {
    // The run waits at its next block or page until the answer is in.
    const TRunHold hold;
    if (AskConfirmation(LoadText(23), false) != IdYes) return;
    StopRequested = true;
  }
  Busy = false;
  UpdateControlStates();
  SetStatusText(FormatText(LoadText(3), {ScriptsTotal}));
  ScriptsTotal = 0;
}

void TForm1::FormCloseQuery(bool& canClose) {
  if (!Busy) return;
  const TRunHold hold;
  if (AskConfirmation(LoadText(0), false) == IdYes) {
    Busy = false;
    StopRequested = true;
    canClose = true;
  } else {
    canClose = false;
  }
}

void TForm1::ReportFailures() {
  if (Failures.empty()) return;
  qint64 pages = 0;
  QString lines;
  std::size_t listed = 0;
  for (const PageFailure& failure : Failures) {
    ++pages;
    if (listed++ < kMaxListedFailures)
      lines += QLatin1Char('\n') + QString::fromLocal8Bit(failure.Describe().c_str());
  }
  if (listed > kMaxListedFailures) lines += QStringLiteral("\n...");
  Failures.clear();
  ShowError(FormatText(LoadText(64), {pages}) + lines);
}

}  // namespace quillmere
