#include "cli/Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <vector>

#include "cli/ExitCodes.h"
#include "cli/ShownName.h"
#include "cli/UsageMessage.h"

namespace quillmere::cli {

namespace {

constexpr const char* kFooter =
    "PATH is any mix of folders (their .htm/.html pages are cleaned) and pages; a\n"
    "page reached twice is cleaned once. A single - reads one page on standard\n"
    "input and writes the cleaned page on standard output. A PATH that starts with\n"
    "a dash goes after --.\n"
    "\n"
    "A PATH ending in .warc or .warc.gz is a web archive: its HTML responses and\n"
    "resources are cleaned, every other record is kept byte for byte; --archives\n"
    "searches folders for archives instead of pages.\n"
    "\n"
    "Into --output, a folder lands as DIR/<folder name>/... and a page under its\n"
    "path relative to the current folder (its whole path when outside it or given\n"
    "absolutely). Two pages with one output name stop the run before anything is\n"
    "written.\n"
    "\n"
    "An option given twice takes its last value, as GNU tools do (-j 2 -j 3 is\n"
    "-j 3); --exclude patterns add up.\n"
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
  if (name == "relative") return 3;
  return 0;
}

// "--backup" alone means the default suffix; its value is only ever taken
// as "--backup=SUFFIX", so a name after it stays a PATH, as with cp and sed.
std::vector<std::string> WithBackupDefault(int argc, const char* const* argv) {
  std::vector<std::string> args;
  bool pathsOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") pathsOnly = true;
    args.push_back(!pathsOnly && arg == "--backup" ? "--backup=~" : arg);
  }
  return args;
}

}  // namespace

std::optional<int> ParseOptions(int argc, const char* const* argv, Options& options) {
  CLI::App app{"Removes scripts, inline frames and comments from saved web pages.",
               "quillmere-cli"};
  app.footer(kFooter);
  app.set_version_flag("-V,--version", std::string("quillmere-cli ") + QUILLMERE_VERSION);
  // A script that adds an option to a command line overrides the one there.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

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
                     "output folders (default: parent for a folder, relative for pages)")
          ->check(CLI::IsMember({"full", "parent", "flat", "relative"}).description(""))
          ->type_name("full|parent|flat|relative");
  app.add_option("--line-breaks", lineBreaks,
                 "keep each page's own line breaks, or write CR LF (default: keep)")
      ->check(CLI::IsMember({"keep", "crlf"}).description(""))
      ->type_name("keep|crlf");
  std::string backup;
  CLI::Option* backupOption =
      app.add_option("--backup", backup,
                     "in place: keep each rewritten page's original as NAME~ "
                     "(--backup=SUFFIX: as NAME+SUFFIX)")
          ->type_name("");
  app.add_flag("-p,--preserve", options.preserve,
               "written pages keep the source's time, mode, owner and group");
  app.add_flag("-r,--recursive", options.recursive, "with a folder: include all subfolders");
  std::string filesFrom;
  CLI::Option* filesFromOption =
      app.add_option("--files-from", filesFrom,
                     "also clean the pages named in FILE, one a line (- for standard input)")
          ->type_name("FILE");
  app.add_flag("-0,--null", options.nulSeparated,
               "names in --files-from and of --list end in NUL, not a line break");
  app.add_option("--exclude", options.exclude,
                 "pass over folders and pages whose name matches GLOB (repeatable)")
      ->type_name("GLOB")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_flag("--copy-others", options.copyOthers,
               "into --output: also copy the files of the folders that are not pages");
  app.add_flag("--archives", options.archives,
               "search folders for web archives (.warc, .warc.gz) instead of pages");
  std::string records = "replace";
  app.add_option("--archive-records", records,
                 "archives: cleaned records replace the originals, or follow them as "
                 "conversion records (default: replace)")
      ->check(CLI::IsMember({"replace", "conversion"}).description(""))
      ->type_name("replace|conversion");
  CLI::Option* jobsOption =
      app.add_option("-j,--jobs", options.jobs,
                     "pages cleaned at once (default: the number of processors)")
          ->check(CLI::Range(1u, 4096u).description(""))
          ->type_name("N");
  app.add_flag("-n,--dry-run", options.dryRun, "count what would be removed; write nothing");
  app.add_flag("-v,--verbose", options.verbose, "one line per page with its own counts");
  app.add_flag("-q,--quiet", options.quiet, "no progress bar, no summary");
  app.add_flag("-l,--list", options.list,
               "print only the names of the pages that changed (with -n: would change)");
  app.add_flag("--json", options.json, "one JSON object per page and a summary, on stdout");
  std::string shard;
  CLI::Option* shardOption =
      app.add_option("--shard", shard,
                     "one task of N: clean only the entries whose position in the run (from 0) "
                     "modulo N is K")
          ->type_name("K/N");
  app.add_option("PATH", options.paths, "a folder, pages, or - for standard input")->type_name("");

  UsageMessage usage(app);
  usage.Expect(outputOption, "a folder name");
  usage.Expect(jobsOption, "a number from 1 to 4096");
  std::vector<std::string> args = WithBackupDefault(argc, argv);
  // The parser would take the next argument for the missing value.
  if (std::find(args.begin(), args.end(), "--backup=") != args.end()) {
    std::cerr << "quillmere-cli: --backup: the suffix is empty; give --backup or --backup=~"
              << std::endl;
    return kExitUsage;
  }
  try {
    std::reverse(args.begin(), args.end());  // CLI11 takes them last first
    app.parse(args);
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
  options.records = records == "conversion" ? RecordWriting::Conversion : RecordWriting::Replace;
  if (shardOption->count() > 0) {
    options.shard = ParseShard(shard, why);
    if (!options.shard) {
      std::cerr << "quillmere-cli: --shard: " << ShownName(why) << std::endl;
      return kExitUsage;
    }
  }
  options.lineBreaks = lineBreaks == "crlf" ? LineBreakMode::CrLf : LineBreakMode::Keep;
  if (outputOption->count() > 0) options.output = output;
  if (structureOption->count() > 0) options.structure = StructureNamed(structure);
  if (backupOption->count() > 0) options.backupSuffix = backup;
  if (filesFromOption->count() > 0) options.filesFrom = filesFrom;
  return std::nullopt;
}

}  // namespace quillmere::cli
