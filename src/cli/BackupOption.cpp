/*
 * Settles whether a run keeps backups, how they are named and with what suffix, from the command
 * line first and the environment second. chooseBackups picks a control and then a suffix, passing
 * each through a checker that throws UsageError naming the option or variable it came from. The
 * names and their abbreviations are matched against one table, which both the lookup and the error
 * text read.
 */
#include "cli/BackupOption.h"

#include <cstdlib>
#include <utility>

#include "cli/UsageError.h"

namespace quillmere::cli {

namespace {

// Each control has two names here. kControlNames repeats them for the messages, so a change to one
// needs the same change in the other.
constexpr std::pair<const char*, BackupControl> kControls[] = {
    {"none", BackupControl::None},         {"off", BackupControl::None},
    {"numbered", BackupControl::Numbered}, {"t", BackupControl::Numbered},
    {"existing", BackupControl::Existing}, {"nil", BackupControl::Existing},
    {"simple", BackupControl::Simple},     {"never", BackupControl::Simple},
};

constexpr const char* kControlNames = "none (off), numbered (t), existing (nil) and simple (never)";

// A name that fails to parse yet starts some entry must fit several controls, so it is called
// ambiguous; the rest, the empty name included, are unknown. An unknown --backup value such as
// .bak may be a suffix put in the wrong place, hence the hint about -S.
BackupControl controlNamed(const std::string& name, const std::string& where) {
  if (const std::optional<BackupControl> control = parseBackupControl(name)) return *control;
  bool starts = false;
  for (const auto& [control, value] : kControls) {
    starts = starts || (!name.empty() && std::string_view(control).starts_with(name));
  }
  throw UsageError(where + ": " + (starts ? "ambiguous" : "unknown") + " control '" + name +
                   "'; the controls are " + kControlNames +
                   (where == "--backup" && !starts ? "; a suffix goes with -S (--suffix)" : ""));
}

// A backup must never be taken for a page by a later run, nor overwrite one.
void checkSuffix(const std::string& suffix, const std::string& where,
                 const std::vector<std::string>& extensions) {
  const std::optional<BackupSuffixProblem> problem = checkBackupSuffix(suffix, extensions);
  if (!problem) return;
  switch (*problem) {
    case BackupSuffixProblem::Empty:
      throw UsageError(where + ": the suffix is empty; give one such as ~ or .orig");
    case BackupSuffixProblem::Slash:
      throw UsageError(where + ": the suffix '" + suffix + "' contains a /");
    case BackupSuffixProblem::NamedLikePage:
      throw UsageError(where + ": with the suffix '" + suffix +
                       "' backups would be named like pages; choose one such as ~ or .orig");
  }
}

}  // namespace

std::optional<BackupControl> parseBackupControl(std::string_view name) {
  std::optional<BackupControl> found;
  for (const auto& [control, value] : kControls) {
    if (name == control) return value;
  }
  // As GNU tools do: the start of one name, or of several that mean the same.
  for (const auto& [control, value] : kControls) {
    if (name.empty() || !std::string_view(control).starts_with(name)) continue;
    // With "n", none is found first and numbered then disagrees, so there is no result; "ne" fits
    // never alone and gives Simple.
    if (found && *found != value) return std::nullopt;
    found = value;
  }
  return found;
}

BackupChoice chooseBackups(const BackupRequest& request,
                           const std::vector<std::string>& pageExtensions) {
  BackupChoice choice;
  if (!request.asked && !request.control && !request.suffix) return choice;
  const char* fromEnvironment = std::getenv("VERSION_CONTROL");
  // A control given but empty is still looked up and refused, while an empty VERSION_CONTROL
  // counts as unset.
  if (request.control) {
    choice.control = controlNamed(*request.control, "--backup");
  } else if (fromEnvironment != nullptr && *fromEnvironment != '\0') {
    choice.control = controlNamed(fromEnvironment, "VERSION_CONTROL");
  } else {
    choice.control = BackupControl::Existing;
  }
  // Without backups the suffix is neither read nor checked, so an unusable one does no harm here.
  if (choice.control == BackupControl::None) return choice;
  const char* simpleSuffix = std::getenv("SIMPLE_BACKUP_SUFFIX");
  if (request.suffix) {
    choice.suffix = *request.suffix;
    checkSuffix(choice.suffix, "--suffix", pageExtensions);
  } else if (simpleSuffix != nullptr && *simpleSuffix != '\0') {
    choice.suffix = simpleSuffix;
    checkSuffix(choice.suffix, "SIMPLE_BACKUP_SUFFIX", pageExtensions);
  }
  return choice;
}

}  // namespace quillmere::cli
