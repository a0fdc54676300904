#include "cli/Options.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/ExitCodes.h"
#include "cli/ShownName.h"
#include "cli/UsageMessage.h"

namespace quillmere::cli {

namespace {

constexpr const char* kFooter =
    "PATH is one folder (a folder run) or one or more .htm/.html pages (a list run);\n"
    "a single - reads one page on standard input and writes the cleaned page on\n"
    "standard output. A PATH that starts with a dash goes after --.\n"
    "\n"
    "Ctrl-C, SIGTERM or SIGHUP end a run once the pages under way are done; a\n"
    "second one ends it at once and leaves those pages as they were.\n"
    "\n"
    "Exit status: 0 done, 1 some pages failed (each named on standard error),\n"
    "2 usage error (nothing was written), 130 stopped by Ctrl-C, 143 by SIGTERM,\n"
    "129 by SIGHUP (128 + the signal's number).\n";

std::uint8_t StructureNamed(const std::string& name) {
  if (name == "parent") return 1;
  if (name == "flat") return 2;
  return 0;
}

}  // namespace

std::optional<int> ParseOptions(int argc, const char* const* argv, Options& options) {
  CLI::App app{"Removes scripts, inline frames and comments from saved web pages.",
               "quillmere-cli"};
  app.footer(kFooter);
  app.set_version_flag("-V,--version", std::string("quillmere-cli ") + QUILLMERE_VERSION);

  std::string remove = "all";
  std::string output;
  std::string structure;
  std::string lineBreaks = "keep";
  app.add_option("-m,--remove", remove,
                 "what to remove, one kind or several joined by commas (default: all)")
      ->type_name("scripts|iframes|comments|all[,...]");
  CLI::Option* outputOption =
      app.add_option("-o,--output", output, "write results under DIR (created when missing)")
          ->type_name("DIR");
  app.add_flag("-i,--in-place", options.inPlace, "write results over their sources");
  CLI::Option* structureOption =
      app.add_option("-s,--structure", structure,
                     "output folders (default: full for a folder, parent for pages)")
          ->check(CLI::IsMember({"full", "parent", "flat"}).description(""))
          ->type_name("full|parent|flat");
  app.add_option("--line-breaks", lineBreaks,
                 "keep each page's own line breaks, or write CR LF (default: keep)")
      ->check(CLI::IsMember({"keep", "crlf"}).description(""))
      ->type_name("keep|crlf");
  app.add_flag("-r,--recursive", options.recursive, "with a folder: include all subfolders");
  CLI::Option* jobsOption =
      app.add_option("-j,--jobs", options.jobs,
                     "pages cleaned at once (default: the number of processors)")
          ->check(CLI::Range(1u, 4096u).description(""))
          ->type_name("N");
  app.add_flag("-n,--dry-run", options.dryRun, "count what would be removed; write nothing");
  app.add_flag("-v,--verbose", options.verbose, "one line per page with its own counts");
  app.add_flag("-q,--quiet", options.quiet, "no progress bar, no summary");
  app.add_option("PATH", options.paths, "a folder, pages, or - for standard input")->type_name("");

  UsageMessage usage(app);
  usage.Expect(outputOption, "a folder name");
  usage.Expect(jobsOption, "a number from 1 to 4096");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version
    std::cerr << "quillmere-cli: " << ShownName(usage.Explain(e, argc, argv)) << std::endl;
    return kExitUsage;
  }
  std::string why;
  const std::optional<RemoveKinds> kinds = ParseKinds(remove, why);
  if (!kinds) {
    std::cerr << "quillmere-cli: -m: " << why << "; the kinds are " << kKindNames
              << ", several joined by commas (see --help)" << std::endl;
    return kExitUsage;
  }
  options.kinds = *kinds;
  options.lineBreaks = lineBreaks == "crlf" ? LineBreakMode::CrLf : LineBreakMode::Keep;
  if (outputOption->count() > 0) options.output = output;
  if (structureOption->count() > 0) options.structure = StructureNamed(structure);
  return std::nullopt;
}

}  // namespace quillmere::cli
