#include "cli/RemoveOption.h"

namespace quillmere::cli {

std::string ResultText(RemoveOption option, const BlockCounts& counts) {
  const std::string scripts = "Script removed: " + std::to_string(counts.scripts);
  const std::string iframes = "IFrame removed: " + std::to_string(counts.iframes);
  const std::string comments = "Comment removed: " + std::to_string(counts.comments);
  switch (option) {
    case RemoveOption::Scripts:
      return scripts;
    case RemoveOption::IFrames:
      return iframes;
    case RemoveOption::Comments:
      return comments;
    case RemoveOption::All:
      break;
  }
  return scripts + "; " + iframes + "; " + comments;
}

}  // namespace quillmere::cli
