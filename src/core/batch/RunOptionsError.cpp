/*
 * Checks run options for contradictions that can be seen without touching the disk, and words each
 * problem for the user. Only the first problem found is returned.
 */
#include "core/batch/RunOptionsError.h"

#include "core/text/Blank.h"

namespace quillmere {

const char* describe(OptionsProblem problem) {
  switch (problem) {
    case OptionsProblem::BlankDestinationFolder:
      return "no destination folder given: results would not go to the source folder";
    case OptionsProblem::SourceTreeWithoutRoot:
      return "the source-tree layout needs the folder the pages were searched in";
  }
  // Reached only by a value outside the enumeration.
  return "invalid run options";
}

std::optional<OptionsProblem> checkOptions(const RunOptions& options) {
  // In place, neither the destination folder nor the layout is checked.
  if (options.destination == Destination::InPlace) return std::nullopt;
  if (isBlank(options.destinationFolder)) return OptionsProblem::BlankDestinationFolder;
  if (options.layout == FolderLayout::SourceTree && isBlank(options.sourceRoot)) {
    return OptionsProblem::SourceTreeWithoutRoot;
  }
  return std::nullopt;
}

}  // namespace quillmere
