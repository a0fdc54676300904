#include "cli/RemoveOption.h"

namespace quillmere::cli {

RemoveSettings SettingsFor(RemoveOption option) {
  switch (option) {
    case RemoveOption::Scripts:
      return {1, false};
    case RemoveOption::IFrames:
      return {3, true};
    case RemoveOption::Comments:
      return {2, false};
    case RemoveOption::All:
      break;
  }
  return {0, false};
}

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
