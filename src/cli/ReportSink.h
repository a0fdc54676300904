#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/Console.h"
#include "cli/EntryNames.h"
#include "cli/Options.h"
#include "core/batch/RunSink.h"
#include "core/batch/RunSummary.h"

namespace quillmere::cli {

// What the report formats share: names as the user gave them, failures on
// standard error (the pages below a folder that failed, in one line), the
// stop asked for by a signal. Each format is a sink of its own over it; the
// tally they print is the run's RunSummary.
class ReportSink : public RunSink {
 public:
  ReportSink(const Options& options, EntryNames names, Console& console,
             const std::atomic<bool>& interrupt)
      : m_options(options), m_console(console), m_names(std::move(names)), m_interrupt(interrupt) {}

  void pageFailed(const PageFailure& failure) final;
  void pageDone(const PageReport& report) final;

  // Asked by every worker before each page: no lock on the way. A closed
  // standard output ends the listing, not the run.
  RunRequest nextStep() final { return m_interrupt ? RunRequest::Stop : RunRequest::Continue; }

  // A folder of the search that could not be read, told before the run.
  void folderUnread(const std::string& folder, const std::string& reason);
  // A page that would overwrite a source or another page's copy: the run is
  // refused. hint says what to do about it.
  void clash(const PageFailure& failure, const std::string& hint);
  // After the run: the failures still held back, then (withTotals) the
  // totals as the format gives them.
  void finish(const RunSummary& summary, bool withTotals = true);

  const EntryNames& names() const { return m_names; }
  // The run reports only the entries at these positions (from 0) of the
  // list, as its own list: one task's share.
  void keepOnly(const std::vector<std::size_t>& positions) { m_names = m_names.only(positions); }

 protected:
  // Each entry reported, with its names as given and the failures told of it
  // (empty when none), after those failures are on standard error.
  virtual void entry(const PageReport& report, const std::string& name, const std::string& output,
                     const std::string& errors) = 0;
  // A named page that is not there: no report follows its failure.
  virtual void missing(const std::string& name, const std::string& error) {
    (void)name;
    (void)error;
  }
  virtual void unreadFolder(const std::string& folder, const std::string& error) {
    (void)folder;
    (void)error;
  }
  virtual void summary(const RunSummary& summary) = 0;

  const Options& m_options;
  Console& m_console;

 private:
  // Failures of one folder (that cannot be made, or that is reached through
  // a link) shared by the entries in a row below it.
  struct FailureGroup {
    PageFailure failure;
    std::size_t pages = 0;
    std::size_t files = 0;
  };
  void tell(const PageFailure& shown);
  void endGroup();

  EntryNames m_names;
  const std::atomic<bool>& m_interrupt;
  std::optional<FailureGroup> m_group;
  std::map<std::size_t, std::string> m_errors;  // by position, until the entry's report
};

// The sink of the format the options ask for: JSON Lines, a list of names,
// or text.
std::unique_ptr<ReportSink> makeReportSink(const Options& options, EntryNames names,
                                           Console& console, const std::atomic<bool>& interrupt);

}  // namespace quillmere::cli
