#pragma once

#include "cli/ReportSink.h"

namespace quillmere::cli {

// The default report: with -v a line for each page and file copied, then the
// summary of the run.
class TextSink : public ReportSink {
 public:
  using ReportSink::ReportSink;

 protected:
  void entry(const PageReport& report, const std::string& name, const std::string& output,
             const std::string& errors) override;
  void summary(const RunSummary& summary) override;

 private:
  std::string sealedPart(const SealCounts& sealed) const;
};

}  // namespace quillmere::cli
