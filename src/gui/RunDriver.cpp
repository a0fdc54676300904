/*
 * Turns the window's choices into a run on the RunController, and the controller's signals back
 * into status text, a progress bar and message boxes. A run passes through start and begin, then
 * the search's result, perhaps a question or a refusal, then progress and failures, and closes in
 * endRun. A run that could not begin reaches endRun straight from start. Once m_endStatus is set,
 * it replaces the tally and no result is shown. Busy and active differ: after a confirmed stop the
 * window is idle while the controller still winds down.
 */
#include "gui/RunDriver.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>
#include <climits>

#include "gui/DesktopNotice.h"
#include "gui/FailureText.h"
#include "gui/MessageBox.h"
#include "gui/RemoveKindsGroup.h"
#include "gui/RunChoices.h"
#include "gui/RunController.h"
#include "gui/RunResultBar.h"
#include "i18n/Text.h"

namespace quillmere {

namespace {

// More lines would make the box taller than a screen.
constexpr std::size_t kMaxListedFailures = 20;

}  // namespace

// The controller is a child of this object, so Qt deletes it along with the driver, and its
// destructor stops and joins a run still going.
RunDriver::RunDriver(Display display, QObject* parent)
    : QObject(parent),
      m_display(display),
      m_run(new RunController(this)),
      m_sendNotice(
          [](const QString& title, const QString& body) { showDesktopNotice(title, body); }) {
  // The worker thread emits most of these signals. With this object as the receiver Qt queues them
  // to its own thread, where the handlers may touch widgets.
  connect(m_run, &RunController::searchFinished, this, [this](qint64 pages) {
    m_noPages = pages == 0;
    showProgressBar(pages);
  });
  connect(m_run, &RunController::progress, this, &RunDriver::showProgress);
  connect(m_run, &RunController::failed, this,
          [this](const PageFailure& failure) { m_failures.push_back(failure); });
  connect(m_run, &RunController::overwriteAsked, this, &RunDriver::askToOverwrite);
  connect(m_run, &RunController::refused, this, &RunDriver::refuseClashes);
  connect(m_run, &RunController::finished, this, &RunDriver::endRun);
}

bool RunDriver::isRunActive() const {
  return m_run->isRunning();
}

void RunDriver::start(const RunChoices& choices) {
  // Tests the controller and not m_busy, which is already false while a stopped run finishes its
  // last pages.
  if (isRunActive()) return;
  m_busy = true;
  emit busyChanged();
  m_summary = {};
  m_stopped = m_noPages = false;
  m_failures.clear();
  m_endStatus.clear();
  m_display.result->clearResult();
  m_endNotice.runStarted();
  // The Preferences command may reload the options while the run goes on;
  // the result text is for the kinds that ran.
  m_runKinds = choices.kinds;
  // When begin fails no finished signal will come, so endRun is called directly to end the busy
  // state. The cancelled status keeps it from showing a result.
  if (begin(choices)) return;
  if (m_endStatus.isEmpty()) m_endStatus = uiText(Text::CancelledStatus);
  endRun();
}

bool RunDriver::begin(const RunChoices& choices) {
  ChosenRun chosen = describeRun(choices);
  if (!chosen.refusal.isEmpty()) {
    MessageBox::error(m_display.window, chosen.refusal);
    return false;
  }
  m_runIsDry = choices.dryRun;
  // Read before the description is moved into the controller. For listed files this is the bar's
  // range until the search reports the planned count.
  const qint64 pages = static_cast<qint64>(chosen.description.sources.size());
  m_resultFolder = chosen.resultFolder;
  if (!m_run->start(std::move(chosen.description))) return false;
  emit began(choices.byFolder ? choices.sourceFolder : QString(),
             choices.inPlace ? QString() : m_resultFolder);
  if (choices.byFolder) {
    m_display.status->setText(uiText(Text::SearchingFiles));
    m_display.percentage->clear();
  } else {
    showProgressBar(pages);
  }
  return true;
}

void RunDriver::askToOverwrite(qint64 pages) {
  // Enter must not rewrite the sources: No is this question's default.
  const bool overwrite =
      MessageBox::question(
          m_display.window,
          uiText(pages == 1 ? Text::OverwriteQuestionOne : Text::OverwriteQuestion, {pages}),
          QMessageBox::No) == QMessageBox::Yes;
  // After a No the worker skips the pages but still reports its end; this status makes endRun say
  // cancelled instead of giving a tally of zeros.
  if (!overwrite) m_endStatus = uiText(Text::CancelledStatus);
  m_run->answerOverwrite(overwrite);
}

void RunDriver::refuseClashes(const QList<PageFailure>& clashes) {
  m_endStatus = uiText(Text::CancelledStatus);
  QString lines;
  for (qsizetype i = 0; i < clashes.size() && i < static_cast<qsizetype>(kMaxListedFailures); ++i)
    lines += QLatin1Char('\n') + failureText(clashes[i]);
  if (clashes.size() > static_cast<qsizetype>(kMaxListedFailures)) lines += QStringLiteral("\n...");
  MessageBox::error(m_display.window, uiText(Text::ClashRefused) + lines);
}

void RunDriver::showProgressBar(qint64 pages) {
  // A run of listed files comes here twice, from begin and again when the search is done, so the
  // earlier bar is removed first.
  delete m_progressBar;
  QStatusBar* bar = m_display.statusBar;
  m_progressBar = new QProgressBar(bar);
  m_progressBar->setTextVisible(false);
  // QProgressBar counts in int, so range and value are both capped at INT_MAX.
  m_progressBar->setRange(0, static_cast<int>(std::min<qint64>(pages, INT_MAX)));
  m_progressBar->setValue(0);
  m_progressBar->setGeometry(bar->rect());
  m_progressBar->show();
  m_progressBar->raise();
}

void RunDriver::showProgress(qint64 current, qint64 total, const RunSummary& soFar) {
  m_summary = soFar;
  if (m_progressBar) m_progressBar->setValue(static_cast<int>(std::min<qint64>(current, INT_MAX)));
  // Page 3 of 8 gives 37.50; a total of 0 gives 0 instead of a division by zero.
  const double percent = total > 0 ? static_cast<double>(current) / total * 100.0 : 0.0;
  m_display.percentage->setText(QString::asprintf("%10.2f %%", percent));
  emit progressShown(current, total);
}

// Stopped or finished, with the counts of pages as the command line's summary
// gives them and the blocks removed.
QString RunDriver::runStatus() const {
  if (!m_endStatus.isEmpty()) return m_endStatus;
  // A stop during the search can also leave no pages; testing m_stopped lets that run be reported
  // as stopped.
  if (m_noPages && !m_stopped) return uiText(Text::NoPagesStatus);
  const auto count = [](std::size_t n) { return static_cast<qint64>(n); };
  // Web archives among the pages: their records too.
  const QString records = m_summary.archives > 0
                              ? uiText(Text::RecordsStatus, {count(m_summary.records.read),
                                                             count(m_summary.records.cleaned)})
                              : QString();
  // Stopped comes first, so a dry run that was stopped is reported as stopped.
  const Text pages = m_stopped    ? Text::StoppedStatus
                     : m_runIsDry ? Text::DryRunStatus
                                  : Text::PagesStatus;
  return uiText(pages,
                {count(m_summary.cleaned), count(m_summary.unchanged), count(m_summary.failed)}) +
         records + resultText(m_runKinds, m_summary.removed);
}

void RunDriver::askToStop() {
  // The run waits after its page in progress until the answer is in.
  m_run->pause();
  const bool stop = MessageBox::question(m_display.window, uiText(Text::StopQuestion),
                                         QMessageBox::Yes) == QMessageBox::Yes;
  // The request must come before resume, or the worker could wake and start another page.
  if (stop) m_run->requestStop();
  m_run->resume();
  if (!stop) return;
  // The window goes idle at once, with the tally so far as its status; endRun writes it again when
  // the last pages are in.
  m_busy = false;
  emit busyChanged();
  m_stopped = true;
  m_display.status->setText(runStatus());
}

bool RunDriver::askToLeave() {
  m_run->pause();
  const bool leave = MessageBox::question(m_display.window, uiText(Text::ExitWhileRunningQuestion),
                                          QMessageBox::Yes) == QMessageBox::Yes;
  if (leave) {
    m_busy = false;
    m_run->requestStop();
    // Set only if a run is still left to end. The endRun that follows then updates the status but
    // opens no box and sends no notice.
    m_closing = isRunActive();
  }
  m_run->resume();
  return leave;
}

void RunDriver::endRun() {
  delete m_progressBar;
  m_progressBar = nullptr;
  m_busy = false;
  // The controller's final tally replaces that of the last progress report, and must be in place
  // before runStatus reads it.
  m_summary = m_run->summary();
  emit busyChanged();
  m_display.status->setText(runStatus());
  if (m_closing) return;
  // Only a run that got to its pages has results to show.
  if (m_endStatus.isEmpty() && !m_noPages)
    m_display.result->showResult(m_runIsDry ? QString() : m_resultFolder, m_run->changedPages(),
                                 m_runIsDry);
  if (m_endNotice.isDue(m_display.window->isActiveWindow()))
    m_sendNotice(uiText(Text::RunFinishedTitle), m_display.status->text());
  reportFailures();
}

void RunDriver::reportFailures() {
  if (m_failures.empty()) return;
  qint64 pages = 0;
  QString lines;
  std::size_t listed = 0;
  for (const PageFailure& failure : m_failures) {
    ++pages;
    // The count goes on past the limit: 25 failures give 20 lines and the dots, exactly 20 give no
    // dots.
    if (listed++ < kMaxListedFailures) lines += QLatin1Char('\n') + failureText(failure);
  }
  if (listed > kMaxListedFailures) lines += QStringLiteral("\n...");
  m_failures.clear();
  MessageBox::error(m_display.window, failedPagesHeading(pages) + lines);
}

// The sender must hold a callable, since endRun calls it untested and an empty std::function
// throws.
void RunDriver::setEndNotice(RunEndNotice notice, NoticeSender send) {
  m_endNotice = std::move(notice);
  m_sendNotice = std::move(send);
}

}  // namespace quillmere
