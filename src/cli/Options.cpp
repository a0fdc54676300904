/*
 * Turns the command line into an Options value, or into an exit code when the run should not
 * start. Flags and lists write straight into the caller's Options, while values that need
 * translating land in local strings first. The arguments are adjusted for --backup, searched for
 * empty values and then parsed by CLI11; after that the local strings are turned into enums, lists
 * and optional settings. Checks that involve several options come after the parse, since options
 * may be given in any order. Error messages go to standard error, and on such a return Options may
 * be partly filled.
 */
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

// Shown by --help below the options. It describes behaviour that is set elsewhere, such as the
// last value winning or the exit codes, so a change there needs a change here too.
constexpr const char* kFooter =
    "PATH is any mix of folders (their .htm/.html pages, or those of --ext, are\n"
    "cleaned) and pages; a page reached twice is cleaned once. A single - reads\n"
    "one page on standard input and writes the cleaned page on standard output.\n"
    "A PATH that starts with a dash goes after --.\n"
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
    "With -i, --backup keeps each page's original before it is rewritten, as cp\n"
    "does: CONTROL none (off) keeps none, simple (never) keeps NAME~, numbered (t)\n"
    "keeps NAME.~1~, NAME.~2~..., existing (nil) numbers them where NAME has\n"
    "numbered backups already. -S SUFFIX alone asks for backups too.\n"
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

// Expects a name that the option's own check has let through; "full" has no test of its own and is
// what remains.
Structure structureNamed(const std::string& name) {
  if (name == "parent") return Structure::Parent;
  if (name == "flat") return Structure::Flat;
  if (name == "relative") return Structure::Relative;
  return Structure::Full;
}

// "--backup" alone is -b; its value is only ever taken as "--backup=CONTROL",
// so a name after it stays a PATH, as with cp.
std::vector<std::string> withBackupDefault(int argc, const char* const* argv) {
  // Leaves out argv[0]. "--backup page.htm" becomes "-b page.htm", so page.htm is still a PATH,
  // while "--backup=simple" does not match and goes on unchanged. After "--" nothing is replaced,
  // so a page that is really named --backup can be given.
  std::vector<std::string> args;
  bool pathsOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") pathsOnly = true;
    args.push_back(!pathsOnly && arg == "--backup" ? "-b" : arg);
  }
  return args;
}

}  // namespace

// Returns nothing when the run may go ahead; any value, 0 included, is the exit code to end with.
// Fields whose options are not given keep what the caller's Options held.
std::optional<int> parseOptions(int argc, const char* const* argv, Options& options) {
  // CLI11 copies the option defaults into an option when it is added, so the rule that the last
  // value wins has to be set before the first add_option below. Options that gather values
  // override it for themselves.
  CLI::App app{"Removes scripts, inline frames and comments from saved web pages.",
               "quillmere-cli"};
  app.footer(kFooter);
  app.set_version_flag("-V,--version", std::string("quillmere-cli ") + QUILLMERE_VERSION);
  // A script that adds an option to a command line overrides the one there.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

  // These strings start with the defaults in words, so a run without the option goes through the
  // same translation after the parse as one that names the default.
  std::string remove = "all";
  std::string output;
  std::string structure;
  std::string lineBreaks = "keep";
  app.add_option("-m,--remove", remove,
                 "what to remove, one kind or several joined by commas (default: all)")
      ->type_name("scripts|iframes|comments|all[,...]");
  // The pointer is kept to ask count() after the parse: that tells an option that was not given
  // from one given with an empty value, which the string alone cannot.
  CLI::Option* outputOption =
      app.add_option("-o,--output", output, "write results under DIR (created when missing)")
          ->type_name("DIR");
  app.add_flag("-i,--in-place", options.inPlace, "write results over their sources");
  // The empty description keeps CLI11 from adding its own list of the allowed names to the help,
  // where type_name already shows them.
  CLI::Option* structureOption =
      app.add_option("-s,--structure", structure,
                     "output folders (default: parent for a folder, relative for pages)")
          ->check(CLI::IsMember({"full", "parent", "flat", "relative"}).description(""))
          ->type_name("full|parent|flat|relative");
  app.add_option("--line-breaks", lineBreaks,
                 "keep each page's own line breaks, or write CR LF (default: keep)")
      ->check(CLI::IsMember({"keep", "crlf"}).description(""))
      ->type_name("keep|crlf");
  std::string protectStyles = "all";
  app.add_option("--protect-styles", protectStyles,
                 "keep the comments of every style block, or of the first in the head only "
                 "(the earlier output; default: all)")
      ->check(CLI::IsMember({"head", "all"}).description(""))
      ->type_name("head|all");
  // Two flags for one setting: they are merged into a single sealing level after the parse,
  // whatever their order.
  bool seal = false, offline = false;
  app.add_flag("--seal", seal,
               "nothing on the cleaned pages can run (a policy tag; no handlers, script URLs, "
               "refreshes, plug-ins)");
  app.add_flag("--offline", offline, "sealed, and the pages load nothing from the network");
  // Writes into the sealing settings directly, but makes sense only with a level; that is checked
  // once the level is known.
  CLI::Option* unwrapOption =
      app.add_flag("--unwrap-noscript", options.seal.unwrapNoscript,
                   "with --seal or --offline: keep what noscript blocks hold, without their tags");
  // Backups are asked for through separate fields: -b sets a flag, --backup=CONTROL a control and
  // -S a suffix. A bare --backup arrives as -b, so the control is set only when one was written.
  std::string backupControl, backupSuffix;
  app.add_flag("-b", options.backup.asked, "like --backup, without CONTROL");
  CLI::Option* backupOption =
      app.add_option("--backup", backupControl,
                     "in place: keep each rewritten page's original first, as CONTROL "
                     "says (default: existing, or $VERSION_CONTROL)")
          ->type_name("[=CONTROL]");
  CLI::Option* suffixOption =
      app.add_option("-S,--suffix", backupSuffix,
                     "backups are NAME+SUFFIX (default: ~, or $SIMPLE_BACKUP_SUFFIX)")
          ->type_name("SUFFIX");
  app.add_flag("-p,--preserve", options.preserve,
               "written pages keep the source's time, mode, owner and group");
  app.add_flag("-r,--recursive", options.recursive, "with a folder: include all subfolders");
  std::string filesFrom;
  CLI::Option* filesFromOption =
      app.add_option("--files-from", filesFrom,
                     "also clean the pages named in FILE, one a line (- for standard input)")
          ->type_name("FILE");
  // One flag for both directions. ListSink reads it as well: with it a name goes out as it is with
  // a NUL after it, without it through shownName with a line break.
  app.add_flag("-0,--null", options.nulSeparated,
               "names in --files-from and of --list end in NUL, not a line break");
  // An option bound to a list would take all the arguments that follow, PATHs included. One value
  // for each use prevents that, and TakeAll replaces the default that would keep just the last:
  // "--exclude a --exclude b page.htm" gives two patterns and one PATH.
  app.add_option("--exclude", options.exclude,
                 "pass over the folders and pages GLOB matches, as rsync's --exclude (repeatable)")
      ->type_name("GLOB")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  app.add_option("--exclude-from", options.excludeFrom,
                 "also pass over what the patterns in FILE match, one a line (repeatable)")
      ->type_name("FILE")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  // Kept as text and split after the parse by parseExtensions, which can say what is wrong with
  // the list.
  std::string extensions;
  CLI::Option* extOption =
      app.add_option("--ext", extensions,
                     "the pages are the files whose names end in one of these, joined by commas "
                     "(default: htm,html)")
          ->type_name("LIST");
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
  app.add_flag("-u,--update", options.update,
               "into --output: pass over pages and files whose output is newer than their "
               "source, as cp -u");
  // A typed 0 is refused here, although jobsThatCanRun takes 0 to mean one job per processor;
  // leaving the option out is the way to ask for that.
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
  // Read as plain text; parseShard takes K/N apart after the parse and gives the reason when it
  // cannot.
  std::string shard;
  CLI::Option* shardOption =
      app.add_option("--shard", shard,
                     "one task of N: clean only the entries whose position in the run (from 0) "
                     "modulo N is K")
          ->type_name("K/N");
  app.add_option("PATH", options.paths, "a folder, pages, or - for standard input")->type_name("");

  UsageMessage usage(app);
  usage.expect(outputOption, "a folder name");
  usage.expect(jobsOption, "a number from 1 to 4096");
  std::vector<std::string> args = withBackupDefault(argc, argv);
  // The parser would take the next argument for the missing value.
  static const std::pair<const char*, const char*> kEmptyValues[] = {
      {"--backup=", "--backup: the control is empty; give --backup or --backup=CONTROL"},
      {"--suffix=", "--suffix: the suffix is empty; give one such as ~ or .orig"},
      {"--ext=",
       "--ext: empty ending in \"\"; give endings joined by commas, such as "
       "htm,html,xhtml"},
  };
  // Compares whole arguments, so "--suffix=.orig" passes and just the form with nothing after the
  // equals sign stops the run. It has to come before the parse, which could already have taken a
  // PATH as the value.
  for (const auto& [given, message] : kEmptyValues) {
    if (std::find(args.begin(), args.end(), given) != args.end()) {
      std::cerr << "quillmere-cli: " << message << std::endl;
      return kExitUsage;
    }
  }
  try {
    std::reverse(args.begin(), args.end());  // CLI11 takes them last first
    app.parse(args);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help and --version by throwing too, with exit code 0. app.exit prints the
    // text and returns that 0, so the caller ends the run without treating it as a usage error.
    if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version
    // The explanation gets the original argv, since args has been reversed and had --backup
    // replaced. It may quote what was typed, so it goes through shownName.
    std::cerr << "quillmere-cli: " << shownName(usage.explain(e, argc, argv)) << std::endl;
    return kExitUsage;
  }
  std::string why;
  // Runs without -m as well, on the default "all", so the kinds are set on every successful
  // return.
  const std::optional<RemoveKinds> kinds = parseKinds(remove, why);
  if (!kinds) {
    std::cerr << "quillmere-cli: -m: " << why << "; the kinds are " << kKindNames
              << ", several joined by commas (see --help)" << std::endl;
    return kExitUsage;
  }
  options.kinds = *kinds;
  options.records = records == "conversion" ? RecordWriting::Conversion : RecordWriting::Replace;
  // Without the option the string is empty and must not reach parseShard, which would have to
  // judge it as a K/N.
  if (shardOption->count() > 0) {
    options.shard = parseShard(shard, why);
    if (!options.shard) {
      std::cerr << "quillmere-cli: --shard: " << shownName(why) << std::endl;
      return kExitUsage;
    }
  }
  // Given endings replace the default list instead of adding to it: "--ext xhtml" alone no longer
  // takes .htm pages.
  if (extOption->count() > 0) {
    const std::optional<std::vector<std::string>> endings = parseExtensions(extensions, why);
    if (!endings) {
      std::cerr << "quillmere-cli: --ext: " << shownName(why)
                << "; give endings joined by commas, such as htm,html,xhtml" << std::endl;
      return kExitUsage;
    }
    options.extensions = *endings;
  }
  // The option's check allows two words, so one comparison settles it; the same holds for the
  // style protection and the archive records.
  options.lineBreaks = lineBreaks == "crlf" ? LineBreakMode::CrLf : LineBreakMode::Keep;
  options.styles =
      protectStyles == "head" ? StyleProtection::FirstInHead : StyleProtection::AllBlocks;
  // The stricter level wins: --seal with --offline gives Offline in either order, and neither of
  // them gives None.
  options.seal.level = offline ? Sealing::Offline : seal ? Sealing::Sealed : Sealing::None;
  // Has to follow the line that works out the level. --offline alone is enough to allow
  // --unwrap-noscript.
  if (unwrapOption->count() > 0 && options.seal.level == Sealing::None) {
    std::cerr << "quillmere-cli: --unwrap-noscript: only with --seal or --offline" << std::endl;
    return kExitUsage;
  }
  // Set only when given, so later code can tell "not asked" from a value. For the structure that
  // difference matters: without -s, folders and pages get different layouts, which no single name
  // could express.
  if (outputOption->count() > 0) options.output = output;
  if (structureOption->count() > 0) options.structure = structureNamed(structure);
  if (backupOption->count() > 0) options.backup.control = backupControl;
  if (suffixOption->count() > 0) options.backup.suffix = backupSuffix;
  if (filesFromOption->count() > 0) options.filesFrom = filesFrom;
  return std::nullopt;
}

}  // namespace quillmere::cli
