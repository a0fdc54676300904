#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/BackupOption.h"
#include "cli/PageExtensions.h"
#include "cli/RemoveOption.h"
#include "cli/Shard.h"
#include "core/archive/ArchiveCleaner.h"
#include "core/seal/SealSettings.h"

namespace quillmere::cli {

// The output folders -s asks for (see LayoutsOf).
enum class Structure { Full, Parent, Flat, Relative };

// The command line as given, before it is checked against the file system.
struct Options {
  RemoveKinds kinds;  // all three unless -m chooses
  LineBreakMode lineBreaks = LineBreakMode::Keep;
  StyleProtection styles = StyleProtection::AllBlocks;  // --protect-styles
  SealSettings seal;                                    // --seal, --offline, --unwrap-noscript
  std::optional<std::string> output;
  bool inPlace = false;
  std::optional<Structure> structure;
  bool recursive = false;
  unsigned jobs = 0;  // 0: one per processor
  bool dryRun = false;
  bool verbose = false;
  bool quiet = false;
  BackupRequest backup;  // -b, --backup[=CONTROL], -S
  bool preserve = false;
  std::optional<std::string> filesFrom;  // a file of names, "-" for standard input
  bool nulSeparated = false;             // -0: names in and out end in NUL
  std::vector<std::string> exclude;
  std::vector<std::string> excludeFrom;                   // files of patterns, one a line
  std::vector<std::string> extensions = kPageExtensions;  // --ext
  bool copyOthers = false;
  bool archives = false;  // folders are searched for web archives, not pages
  RecordWriting records = RecordWriting::Replace;
  bool update = false;  // -u: pass over what is newer in the destination
  bool list = false;
  bool json = false;
  std::optional<Shard> shard;  // --shard K/N: this task's share of the entries
  std::vector<std::string> paths;
};

// Parses the command line into options. Returns the exit status when the
// program ends at once: 0 after --help or --version, 2 after a usage error
// (its one-line message already on standard error).
std::optional<int> parseOptions(int argc, const char* const* argv, Options& options);

}  // namespace quillmere::cli
