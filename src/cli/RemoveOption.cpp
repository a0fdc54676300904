/*
 * Translates the names given to -m into flags, and puts the counts of the chosen kinds into words.
 */
#include "cli/RemoveOption.h"

namespace quillmere::cli {

std::optional<RemoveKinds> parseKinds(std::string_view list, std::string& error) {
  RemoveKinds kinds{false, false, false};
  for (std::size_t start = 0;;) {
    const std::size_t comma = list.find(',', start);
    // After the last comma the count is far too large, and substr cuts it at the end of the list.
    const std::string_view name = list.substr(start, comma - start);
    if (name == "scripts") {
      kinds.scripts = true;
    } else if (name == "iframes") {
      kinds.iframes = true;
    } else if (name == "comments") {
      kinds.comments = true;
    } else if (name == "all") {
      // The defaults choose every kind, and other names only switch kinds on, so "all,scripts"
      // equals "all".
      kinds = RemoveKinds{};
    } else {
      error = name.empty() ? "empty kind in \"" + std::string(list) + "\""
                           : "unknown kind \"" + std::string(name) + "\"";
      return std::nullopt;
    }
    if (comma == std::string_view::npos) return kinds;
    start = comma + 1;
  }
}

std::string resultText(const RemoveKinds& kinds, const BlockCounts& counts) {
  std::string text;
  auto add = [&](bool chosen, const char* what, std::int64_t count) {
    // Only the choice matters here: a chosen kind with nothing removed still shows its 0.
    if (!chosen) return;
    if (!text.empty()) text += "; ";
    text += what + std::to_string(count);
  };
  add(kinds.scripts, "Script removed: ", counts.scripts);
  add(kinds.iframes, "IFrame removed: ", counts.iframes);
  add(kinds.comments, "Comment removed: ", counts.comments);
  return text;
}

}  // namespace quillmere::cli
