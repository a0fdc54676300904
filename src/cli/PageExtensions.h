#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::cli {

// The endings of the names that are pages, without their dot: htm and html
// unless --ext names others.
inline const std::vector<std::string> kPageExtensions = {"htm", "html"};

// The endings of a comma-separated list ("htm,html,xhtml", a leading dot
// allowed), each once. Nothing, with why in error, for an empty item or
// one that holds a dot or a slash inside.
std::optional<std::vector<std::string>> parseExtensions(std::string_view list, std::string& error);

// ".htm or .html", ".htm, .html or .xhtml": for messages.
std::string extensionsText(const std::vector<std::string>& extensions);

}  // namespace quillmere::cli
