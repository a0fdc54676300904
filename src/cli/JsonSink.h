#pragma once

#include "cli/ReportSink.h"

namespace quillmere::cli {

// --json: JSON Lines on standard output, one object for each page, each file
// copied and each folder that could not be read, then one for the summary.
// All the JSON the program writes is written here.
class JsonSink : public ReportSink {
 public:
  using ReportSink::ReportSink;

 protected:
  void entry(const PageReport& report, const std::string& name, const std::string& output,
             const std::string& errors) override;
  void summary(const RunSummary& summary) override;
  void missing(const std::string& name, const std::string& error) override;
  void unreadFolder(const std::string& folder, const std::string& error) override;
};

}  // namespace quillmere::cli
