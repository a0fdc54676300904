// The main window's side of a run: Start, the gathering of the pages, the
// engine on its worker thread, progress, Stop and the close query.
#include "app/FormatText.h"
#include "app/RemoveOptions.h"
#include "app/RunGate.h"
#include "app/Unit1.h"
#include "app/WorkerRun.h"
#include "controls/ButtonEdit.h"
#include "controls/LabeledButtonEdit.h"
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
#include <atomic>
#include <climits>
#include <exception>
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

QString ShownPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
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
      if (AskConfirmation(LoadText(2), false) == IdYes) RunJob(sourcePath, targetPath);
    } else {
      RunJob(sourcePath, targetPath);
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

void TForm1::RunJob(const QString& sourcePath, const QString& targetPath) {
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
  TlmScriptRemover engine;
  engine.SetFileList(&list);
  engine.SetSourcePath(byFolder ? LocalPath(sourcePath) : std::string());
  engine.SetTargetPath(!byFolder && sameDir ? std::string() : LocalPath(targetPath));
  // Reports are shown by the window while the worker waits, so the window's
  // stop request answers each one, in list order.
  engine.SetOnProgress([this](const ProgressReport& report, bool& skip, bool& stop) {
    QMetaObject::invokeMethod(
        this, [&] { EngineProgress(report, skip, stop); }, Qt::BlockingQueuedConnection);
  });
  engine.SetRemoveMode(RemoveModeFromOption(option));
  engine.SetSaveToSameDir(sameDir);
  engine.SetStructureMode(byFolder ? 0 : ChkRebuildFolderStructure->isChecked() ? 1 : 2);
  engine.SetIncludeIFrames(IncludeIFramesForOption(option));
  // Collected on the worker, read here only after it has ended.
  std::vector<FailureReport> failures;
  engine.SetOnFailure([&failures](const FailureReport& failure) { failures.push_back(failure); });

  const std::string refusal = engine.CheckSettings(byFolder);
  if (!refusal.empty()) {
    ShowError(QString::fromStdString(refusal));
    return;
  }
  RunOnWorker([&] { engine.Run(byFolder); });
  Failures = std::move(failures);
}

void TForm1::SearchSourceFolder(const QString& folder, bool recurse,
                                std::vector<std::string>& list) {
  SetStatusText(LoadText(1));
  LabelPencentage->clear();
  // Nothing sets this flag: the search always runs to its end, and a stop
  // request takes effect at the engine's first report.
  std::atomic<bool> stop{false};
  const std::string base = LocalPath(folder);
  RunOnWorker([&] { SearchFiles(stop, &list, base, "*.htm", recurse, true); });
}

// Skip stays as the engine holds it.
void TForm1::EngineProgress(const ProgressReport& report, bool& /*skip*/, bool& stop) {
  if (ProgressBar) ProgressBar->setValue(static_cast<int>(report.Current));
  ScriptsTotal = report.ScriptCount;
  IFramesTotal = report.IFrameCount;
  CommentsTotal = report.CommentCount;
  const double percent =
      report.Total > 0 ? static_cast<double>(report.Current) / report.Total * 100.0 : 0.0;
  LabelPencentage->setText(QString::asprintf("%10.2f %%", percent));
  stop = StopRequested;
  emit ProgressShown(report.Current, report.Total);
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
  for (const FailureReport& failure : Failures) {
    // A folder that could not be made is told with the page it was for.
    if (failure.kind != FailureReport::Kind::Folder) ++pages;
    if (listed++ < kMaxListedFailures)
      lines += QLatin1Char('\n') + ShownPath(failure.path) + QStringLiteral(": ") +
               QString::fromLocal8Bit(failure.reason.c_str());
  }
  if (listed > kMaxListedFailures) lines += QStringLiteral("\n...");
  Failures.clear();
  ShowError(FormatText(LoadText(64), {pages}) + lines);
}

}  // namespace quillmere
