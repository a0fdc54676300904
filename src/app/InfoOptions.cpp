/*
 * Answers the command-line options that only print a text. InfoOptionText searches the whole
 * argument list, so an option counts at any position, even behind page names, and no result means
 * that the window should open.
 */
#include "app/InfoOptions.h"

#include <algorithm>

namespace quillmere {

namespace {

constexpr const char* kUsage =
    "Usage: quillmere [FOLDER | PAGE...]\n"
    "Removes scripts, inline frames and comments from saved web pages.\n"
    "\n"
    "  FOLDER     opens the window with this folder as the source folder\n"
    "  PAGE...    .htm and .html pages: lists them and cleans them of scripts,\n"
    "             inline frames and comments at once\n"
    "  -h, --help shows this text and exits\n"
    "  --version  shows the version and exits\n";

bool Has(const std::vector<std::string>& arguments, std::initializer_list<const char*> names) {
  // Whole strings are compared, with case: "--help" matches, "--Help" and "--help=1" do not.
  return std::any_of(arguments.begin(), arguments.end(), [&](const std::string& argument) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* name) { return argument == name; });
  });
}

}  // namespace

std::optional<std::string> InfoOptionText(const std::vector<std::string>& arguments,
                                          const std::string& versionText) {
  // Tested first, so help wins when both options are given.
  if (Has(arguments, {"--help", "-h"})) return std::string(kUsage);
  if (Has(arguments, {"--version"})) return "Quillmere" + versionText + "\n";
  return std::nullopt;
}

}  // namespace quillmere
