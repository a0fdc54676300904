#pragma once

#include "cli/ReportSink.h"

namespace quillmere::cli {

// --list: the names of the pages that changed (with -n: would change), one a
// line or NUL-ended with -0, and nothing else on standard output.
class ListSink : public ReportSink {
 public:
  using ReportSink::ReportSink;

 protected:
  void entry(const PageReport& report, const std::string& name, const std::string& output,
             const std::string& errors) override;
  void summary(const RunSummary& summary) override;
};

}  // namespace quillmere::cli
