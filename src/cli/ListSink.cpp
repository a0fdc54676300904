#include "cli/ListSink.h"

#include "cli/ShownName.h"

namespace quillmere::cli {

void ListSink::entry(const PageReport& report, const std::string& name, const std::string& output,
                     const std::string& errors) {
  (void)output;
  (void)errors;
  if (!report.counted() || !report.changed()) return;
  m_console.out(m_options.nulSeparated ? name + '\0' : shownName(name) + "\n");
}

void ListSink::summary(const RunSummary& summary) {
  (void)summary;  // the names are all a script reading them wants
}

}  // namespace quillmere::cli
