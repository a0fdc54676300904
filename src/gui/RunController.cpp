#include "gui/RunController.h"

#include "core/SearchFiles.h"

namespace quillmere {

namespace {

// Folder runs mirror the whole source path; file runs keep the page's own
// folder name or put every page straight into the destination.
std::uint8_t structureModeOf(const RunRequest& request) {
  if (request.byFolder) return 0;
  return request.rebuildStructure ? 1 : 2;
}

void configure(TlmScriptRemover& engine, const RunRequest& request) {
  const RemoveSettings settings = SettingsForOption(request.option);
  engine.SetSourcePath(request.byFolder ? request.sourceFolder : std::string());
  engine.SetTargetPath(!request.byFolder && request.sameFolder ? std::string()
                                                               : request.targetFolder);
  engine.SetRemoveMode(settings.removeMode);
  engine.SetSaveToSameDir(request.sameFolder);
  engine.SetStructureMode(structureModeOf(request));
  engine.SetIncludeIFrames(settings.includeIFrames);
}

}  // namespace

RunController::RunController(QObject* parent) : QObject(parent) {
  qRegisterMetaType<BlockCounts>();
  qRegisterMetaType<FailureReport>();
}

RunController::~RunController() {
  requestStop();
  {
    const std::lock_guard lock(m_pauseMutex);
    m_pauses = 0;
  }
  m_resumed.notify_all();
  if (m_worker.joinable()) m_worker.join();
}

std::string RunController::refusal(const RunRequest& request) {
  TlmScriptRemover engine;
  configure(engine, request);
  return engine.CheckSettings(request.byFolder);
}

bool RunController::start(RunRequest request) {
  if (m_running || !refusal(request).empty()) return false;
  if (m_worker.joinable()) m_worker.join();
  m_running = true;
  m_stopRequested = false;
  m_worker =
      std::thread([this, request = std::move(request)]() mutable { work(std::move(request)); });
  return true;
}

void RunController::requestStop() {
  m_stopRequested = true;
}

void RunController::pause() {
  const std::lock_guard lock(m_pauseMutex);
  ++m_pauses;
}

void RunController::resume() {
  {
    const std::lock_guard lock(m_pauseMutex);
    if (m_pauses > 0) --m_pauses;
  }
  m_resumed.notify_all();
}

void RunController::waitWhilePaused() {
  std::unique_lock lock(m_pauseMutex);
  m_resumed.wait(lock, [this] { return m_pauses == 0; });
}

void RunController::work(RunRequest request) {
  std::vector<std::string> pages = std::move(request.pages);
  if (request.byFolder) {
    // Nothing stops the search: a stop takes effect at the first page.
    std::atomic<bool> neverStop{false};
    SearchFiles(neverStop, &pages, request.sourceFolder, "*.htm", request.includeSubfolders, false);
    emit searchFinished(static_cast<qint64>(pages.size()));
    waitWhilePaused();
  }
  TlmScriptRemover engine;
  configure(engine, request);
  engine.SetFileList(&pages);
  engine.SetOnProgress([this](const ProgressReport& report, bool& /*skip*/, bool& stop) {
    // Read before a pause, so that a stop asked for between two pages still
    // lets the next page be cleaned.
    stop = m_stopRequested;
    emit progress(report.Current, report.Total,
                  BlockCounts{report.ScriptCount, report.IFrameCount, report.CommentCount});
    waitWhilePaused();
  });
  engine.SetOnFailure([this](const FailureReport& failure) { emit failed(failure); });
  try {
    engine.Run(request.byFolder);
  } catch (const std::exception& error) {
    // Nothing but a lack of memory gets here; the run ends all the same.
    emit errorOccurred(QString::fromLocal8Bit(error.what()));
  }
  QMetaObject::invokeMethod(this, &RunController::workDone, Qt::QueuedConnection);
}

void RunController::workDone() {
  if (m_worker.joinable()) m_worker.join();
  m_running = false;
  emit finished();
}

}  // namespace quillmere
