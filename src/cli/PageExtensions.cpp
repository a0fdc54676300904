/*
 * Turns a comma-separated list of name endings into a vector without leading dots or repeats, and
 * joins such a vector into words for messages.
 */
#include "cli/PageExtensions.h"

#include <algorithm>

namespace quillmere::cli {

std::optional<std::vector<std::string>> parseExtensions(std::string_view list, std::string& error) {
  std::vector<std::string> extensions;
  for (std::size_t start = 0;;) {
    // With no comma left, find gives npos; capping it at the size ends the last item there.
    const std::size_t comma = std::min(list.find(',', start), list.size());
    std::string_view item = list.substr(start, comma - start);
    if (item.starts_with('.')) item.remove_prefix(1);
    if (item.empty()) {
      error = "empty ending in \"" + std::string(list) + "\"";
      return std::nullopt;
    }
    if (item.find_first_of("./") != std::string_view::npos) {
      error = "\"" + std::string(item) + "\" is no ending of a name";
      return std::nullopt;
    }
    if (std::find(extensions.begin(), extensions.end(), item) == extensions.end()) {
      extensions.emplace_back(item);
    }
    // A trailing comma does not end the loop: "htm," goes round again with start at 4, and the
    // empty item is refused.
    if (comma == list.size()) return extensions;
    start = comma + 1;
  }
}

std::string extensionsText(const std::vector<std::string>& extensions) {
  std::string text;
  for (std::size_t i = 0; i < extensions.size(); ++i) {
    if (i > 0) text += i + 1 == extensions.size() ? " or " : ", ";
    text += "." + extensions[i];
  }
  return text;
}

}  // namespace quillmere::cli
