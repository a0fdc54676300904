#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "core/batch/RunSink.h"
#include "support/TempTree.h"

namespace quillmere::test {

// Keeps every report and failure of a run; asks for Stop or Skip once a
// chosen number of pages has been reported.
class RecordingSink : public RunSink {
 public:
  std::vector<PageReport> reports;
  std::vector<PageFailure> failures;
  std::size_t stopAfter = 0;  // 0: never
  std::size_t skipAfter = 0;

  RecordingSink() = default;
  RecordingSink(RecordingSink&& other) noexcept
      : reports(std::move(other.reports)),
        failures(std::move(other.failures)),
        stopAfter(other.stopAfter),
        skipAfter(other.skipAfter),
        m_request(other.m_request.load()) {}

  void pageDone(const PageReport& report) override {
    reports.push_back(report);
    if (reports.size() == stopAfter) m_request = RunRequest::Stop;
    if (reports.size() == skipAfter) m_request = RunRequest::Skip;
  }
  void pageFailed(const PageFailure& failure) override { failures.push_back(failure); }
  RunRequest nextStep() override { return m_request; }

  // The listed names of the reported pages with the given outcome.
  std::vector<std::string> pages(PageOutcome outcome) const {
    std::vector<std::string> names;
    for (const PageReport& report : reports) {
      if (report.outcome == outcome) names.push_back(report.page);
    }
    return names;
  }

 private:
  std::atomic<RunRequest> m_request{RunRequest::Continue};
};

// Writes a file of the tree and gives its full name.
inline std::string writeFile(const TempTree& tree, const std::string& relative,
                             const std::string& bytes) {
  tree.write(relative, bytes);
  return tree.path(relative);
}

}  // namespace quillmere::test
