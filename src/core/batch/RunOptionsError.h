#pragma once

#include <optional>
#include <stdexcept>

#include "core/batch/RunOptions.h"

namespace quillmere {

// Why a run cannot start with its options.
enum class OptionsProblem {
  BlankDestinationFolder,  // Destination::Folder without a folder name
  SourceTreeWithoutRoot,   // FolderLayout::SourceTree needs a source root
};

// One line for the user, in English.
const char* describe(OptionsProblem problem);

// Nothing when the options can run.
std::optional<OptionsProblem> checkOptions(const RunOptions& options);

// Thrown by BatchRun before anything is created or written.
class InvalidRunOptions : public std::invalid_argument {
 public:
  explicit InvalidRunOptions(OptionsProblem problem)
      : std::invalid_argument(describe(problem)), m_problem(problem) {}
  OptionsProblem problem() const { return m_problem; }

 private:
  OptionsProblem m_problem;
};

}  // namespace quillmere
