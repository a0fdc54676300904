/*
 * Explains a refused command line by reading the arguments a second time. Scanner goes through
 * them with the names of the app's own options, recording each option with its value and stopping
 * at the first unknown option or missing value. If it met such a problem, UsageMessage::explain
 * returns that; otherwise it finds the option that the parser's error text starts with and looks
 * among its occurrences for the value to blame. When no typed option matches, the parser's own
 * text is passed on.
 */
#include "cli/UsageMessage.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <functional>
#include <vector>

#include "cli/Job.h"
#include "cli/NearestNames.h"

namespace quillmere::cli {

namespace {

// One option of the command line, as typed.
struct Occurrence {
  CLI::Option* option = nullptr;
  std::string spelling;  // "-j" or "--jobs"
  // Stays empty for an option that takes no value, and where the value is missing.
  std::string value;
};

// The arguments read the way the parser reads them: "--name=value",
// "--name value", clusters of short flags ("-rv"), "-jVALUE", "-j VALUE"
// (the next argument is the value even when it starts with a dash), and
// nothing but names of pages after "--".
struct Scan {
  std::vector<Occurrence> occurrences;
  std::string problem;  // the first unknown option or missing value, in order
};

bool takesValue(const CLI::Option& option) {
  // A plain flag expects no items, so its maximum is 0.
  return option.get_items_expected_max() > 0;
}

std::string quoted(const std::string& text) {
  return "'" + text + "'";
}

// "scripts|iframes|all" -> "scripts, iframes or all"
std::string alternatives(const std::string& typeName) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Each bar ends one part, and the text after the last bar is added below the loop. A name
  // without a bar therefore comes back whole.
  for (std::size_t bar; (bar = typeName.find('|', start)) != std::string::npos; start = bar + 1) {
    parts.push_back(typeName.substr(start, bar - start));
  }
  parts.push_back(typeName.substr(start));
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The last part is joined with "or", the ones before it with commas.
    if (i > 0) text += i + 1 == parts.size() ? " or " : ", ";
    text += parts[i];
  }
  return text;
}

// A name the user more likely meant as a page (or folder) than as options.
bool looksLikePath(const std::string& token) {
  struct stat st;
  // lstat does not follow links, so a symbolic link counts even if its target is gone.
  return isPageName(token) || ::lstat(token.c_str(), &st) == 0;
}

// Holds pointers to the app's options, so the app must outlive it. The names are stored without
// their dashes, which the callers strip before a lookup.
class Scanner {
 public:
  using ExpectedOf = std::function<std::string(const CLI::Option&)>;

  Scanner(CLI::App& app, ExpectedOf expectedOf) : m_expectedOf(std::move(expectedOf)) {
    for (CLI::Option* option : app.get_options()) {
      for (const std::string& name : option->get_lnames()) m_longs.emplace_back(name, option);
      for (const std::string& name : option->get_snames()) m_shorts.emplace_back(name, option);
    }
  }

  std::vector<std::string> longNames() const {
    std::vector<std::string> names;
    for (const auto& [name, option] : m_longs) names.push_back(name);
    return names;
  }

  Scan read(int argc, const char* const* argv) const {
    Scan scan;
    // Starts after the program's name and ends at the first problem, so the leftmost one is
    // reported.
    for (int i = 1; i < argc && scan.problem.empty(); ++i) {
      const std::string token = argv[i];
      if (token == "--") break;
      // A lone "-" and words without a leading dash are not options and are passed over.
      if (token.size() < 2 || token[0] != '-') continue;
      const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
      const bool tookNext =
          token[1] == '-' ? readLong(token, next, scan) : readShorts(token, next, scan);
      // Steps over an argument already used as a value, so in "-j -5" the -5 is not looked up as
      // an option.
      if (tookNext) ++i;
    }
    return scan;
  }

 private:
  CLI::Option* find(const std::vector<std::pair<std::string, CLI::Option*>>& names,
                    const std::string& name) const {
    for (const auto& [known, option] : names) {
      if (known == name) return option;
    }
    return nullptr;
  }

  // Whether it took the next argument as the value.
  bool readLong(const std::string& token, const char* next, Scan& scan) const {
    const std::size_t equals = token.find('=');
    // For "--jobs=4" the sign is at 6, so 4 characters from position 2 give "jobs".
    const std::string name =
        token.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    CLI::Option* option = find(m_longs, name);
    if (option == nullptr) {
      scan.problem = unknown(token, name);
      return false;
    }
    Occurrence occurrence{option, "--" + name, {}};
    bool tookNext = false;
    if (takesValue(*option)) {
      // "--jobs=" has nothing after the sign and counts as a missing value; the next argument is
      // not taken in its place.
      if (equals != std::string::npos && equals + 1 < token.size()) {
        occurrence.value = token.substr(equals + 1);
      } else if (equals == std::string::npos && next != nullptr) {
        occurrence.value = next;
        tookNext = true;
      } else {
        scan.problem = missing(occurrence.spelling, option);
      }
    }
    scan.occurrences.push_back(std::move(occurrence));
    return tookNext;
  }

  bool readShorts(const std::string& token, const char* next, Scan& scan) const {
    // The first option that takes a value ends the cluster: if r is a flag and j takes a value,
    // "-rj8" records -r, then -j with 8. When j is the last letter, the next argument is its
    // value.
    for (std::size_t at = 1; at < token.size(); ++at) {
      const std::string name(1, token[at]);
      CLI::Option* option = find(m_shorts, name);
      if (option == nullptr) {
        // Reached only after a flag, since an option with a value would have taken the rest of the
        // token. For a flag r, "-r=yes" gives "-r: takes no value, got 'yes'".
        if (token[at] == '=' && at > 1) {
          scan.problem = "-" + token.substr(at - 1, 1) + ": takes no value, got " +
                         quoted(token.substr(at + 1));
        } else {
          scan.problem = unknown(token, at == 1 ? std::string() : "-" + name);
        }
        return false;
      }
      Occurrence occurrence{option, "-" + name, {}};
      if (!takesValue(*option)) {
        scan.occurrences.push_back(std::move(occurrence));
        continue;
      }
      bool tookNext = false;
      if (at + 1 < token.size()) {
        occurrence.value = token.substr(at + 1);
      } else if (next != nullptr) {
        occurrence.value = next;
        tookNext = true;
      } else {
        scan.problem = missing(occurrence.spelling, option);
      }
      scan.occurrences.push_back(std::move(occurrence));
      return tookNext;
    }
    return false;
  }

  // name: the long name typed, or for short options the one unknown letter of
  // a cluster ("-x" of "-rx"), empty when the whole token is unknown.
  std::string unknown(const std::string& token, const std::string& name) const {
    // Comes before the search for similar names, so an existing file that starts with a dash gets
    // the hint at -- and not a guess at an option.
    if (looksLikePath(token)) {
      return token + ": unknown option; to name a page or folder that starts with a dash, put -- " +
             "before it (-- " + token + ") or write ./" + token;
    }
    // "-recursive" as well as "--recursiv".
    const bool isLong = token[1] == '-';
    const std::vector<std::string> nearest =
        nearestNames(isLong ? name : token.substr(1), longNames());
    if (!nearest.empty()) {
      std::string names;
      for (const std::string& option : nearest) {
        names += (names.empty() ? "--" : " or --") + option;
      }
      return token + ": unknown option; did you mean " + names + "?";
    }
    if (!isLong && !name.empty()) return token + ": unknown option " + name + " (see --help)";
    return token + ": unknown option (see --help)";
  }

  std::string missing(const std::string& spelling, CLI::Option* option) const {
    return spelling + ": missing value; expected " + m_expectedOf(*option);
  }

  ExpectedOf m_expectedOf;
  std::vector<std::pair<std::string, CLI::Option*>> m_longs;
  std::vector<std::pair<std::string, CLI::Option*>> m_shorts;
};

// The option a parser error is about: its message starts with the option's
// name ("--jobs: Value abc not in range 1 to 4096").
CLI::Option* optionOfError(CLI::App& app, const std::string& what) {
  const std::size_t colon = what.find(": ");
  // Only a text that starts with a dash and has a colon followed by a space can name an option;
  // for others the caller falls back to the parser's text.
  if (colon == std::string::npos || what.rfind('-', 0) != 0) return nullptr;
  const std::string name = what.substr(0, colon);
  for (CLI::Option* option : app.get_options()) {
    for (const std::string& known : option->get_lnames()) {
      if ("--" + known == name) return option;
    }
    for (const std::string& known : option->get_snames()) {
      if ("-" + known == name) return option;
    }
  }
  return nullptr;
}

// Takes the value by copy because a validator may rewrite the string it checks; the caller's text
// must stay as typed for the message.
bool accepts(CLI::Option& option, std::string value) {
  for (int i = 0;; ++i) {
    CLI::Validator* validator = nullptr;
    try {
      validator = option.get_validator(i);
    } catch (const CLI::OptionNotFound&) {
      // The loop has no count to go by: the exception for an index past the last validator means
      // that none refused the value.
      return true;
    }
    // A validator returns an empty string when it accepts the value, else its complaint.
    if (!(*validator)(value).empty()) return false;
  }
}

}  // namespace

std::string UsageMessage::expected(const CLI::Option& option) const {
  // Words registered through expect() win over the option's type name.
  const auto given = m_expected.find(&option);
  if (given != m_expected.end()) return given->second;
  return alternatives(option.get_type_name());
}

std::string UsageMessage::explain(const CLI::ParseError& error, int argc,
                                  const char* const* argv) const {
  // The callback gives the scanner's messages for a missing value the same wording as the message
  // built at the end.
  const Scanner scanner(m_app, [this](const CLI::Option& option) { return expected(option); });
  const Scan scan = scanner.read(argc, argv);
  if (!scan.problem.empty()) return scan.problem;

  std::string what = error.what();
  // The parser's text may span lines, but the message must be a single one.
  std::replace(what.begin(), what.end(), '\n', ' ');
  CLI::Option* option = optionOfError(m_app, what);
  std::vector<const Occurrence*> mine;
  for (const Occurrence& occurrence : scan.occurrences) {
    if (occurrence.option == option) mine.push_back(&occurrence);
  }
  if (option == nullptr || mine.empty()) return what + " (see --help)";

  // The last occurrence is blamed unless a validator refuses an earlier one. If the validators
  // accept 4 but not abc, "-j abc --jobs 4" is reported as -j with 'abc'.
  const Occurrence* wrong = mine.back();
  for (const Occurrence* occurrence : mine) {
    if (!accepts(*option, occurrence->value)) {
      wrong = occurrence;
      break;
    }
  }
  return wrong->spelling + ": expected " + expected(*option) + ", got " + quoted(wrong->value);
}

}  // namespace quillmere::cli
