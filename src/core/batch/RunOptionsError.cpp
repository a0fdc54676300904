#include "core/batch/RunOptionsError.h"

#include "core/text/Blank.h"

namespace quillmere {

const char* Describe(OptionsProblem problem) {
  switch (problem) {
    case OptionsProblem::BlankDestinationFolder:
      return "no destination folder given: results would not go to the source folder";
    case OptionsProblem::SourceTreeWithoutRoot:
      return "the source-tree layout needs the folder the pages were searched in";
  }
  return "invalid run options";
}

std::optional<OptionsProblem> CheckOptions(const RunOptions& options) {
  if (options.destination == Destination::InPlace) return std::nullopt;
  if (IsBlank(options.destinationFolder)) return OptionsProblem::BlankDestinationFolder;
  if (options.layout == FolderLayout::SourceTree && IsBlank(options.sourceRoot)) {
    return OptionsProblem::SourceTreeWithoutRoot;
  }
  return std::nullopt;
}

}  // namespace quillmere
