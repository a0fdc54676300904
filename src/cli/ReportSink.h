#pragma once

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "cli/Console.h"
#include "cli/Options.h"
#include "core/batch/RunSink.h"

namespace quillmere::cli {

// The pages of a run as the summary counts them.
struct PageTally {
  std::size_t cleaned = 0;    // something was (or would be) removed
  std::size_t unchanged = 0;  // nothing to remove
  std::size_t failed = 0;
  BlockCounts removed;
  std::size_t archives = 0;  // web archives among the pages counted
  RecordCounts records;
  std::size_t total() const { return cleaned + unchanged + failed; }
};

// Tells the user about each page as the run reports it: -v lines, the names
// of --list, the objects of --json, failures on standard error; and counts
// the pages for the summary.
class ReportSink : public RunSink {
 public:
  // searched: by entry position (1-based - 1), whether it came from a
  // folder search, where entries that are not pages pass without a word.
  ReportSink(const Options& options, std::vector<bool> searched, Console& console,
             const std::atomic<bool>& interrupt)
      : options_(options),
        searched_(std::move(searched)),
        console_(console),
        interrupt_(interrupt) {}

  void pageFailed(const PageFailure& failure) override;
  void pageDone(const PageReport& report) override;

  // Asked by every worker before each page: no lock on the way. A closed
  // standard output ends the listing, not the run.
  RunRequest nextStep() override { return interrupt_ ? RunRequest::Stop : RunRequest::Continue; }

  bool failed() const { return failed_; }
  const PageTally& tally() const { return tally_; }

 private:
  void printJson(const PageReport& report, bool changed, const std::string& error);

  const Options& options_;
  std::vector<bool> searched_;
  Console& console_;
  const std::atomic<bool>& interrupt_;
  bool failed_ = false;
  PageTally tally_;
  std::map<std::size_t, std::string> errors_;  // by position, until the page's report
};

// The counts of the chosen kinds as a JSON object: {"scripts":1,"comments":0}.
std::string JsonCounts(const RemoveKinds& kinds, const BlockCounts& counts);

// {"read":12,"cleaned":3,"updated":0,"kept":9}
std::string JsonRecords(const RecordCounts& records);

}  // namespace quillmere::cli
