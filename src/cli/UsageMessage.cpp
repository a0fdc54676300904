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

bool TakesValue(const CLI::Option& option) {
  return option.get_items_expected_max() > 0;
}

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

// "scripts|iframes|all" -> "scripts, iframes or all"
std::string Alternatives(const std::string& typeName) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t bar; (bar = typeName.find('|', start)) != std::string::npos; start = bar + 1) {
    parts.push_back(typeName.substr(start, bar - start));
  }
  parts.push_back(typeName.substr(start));
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += i + 1 == parts.size() ? " or " : ", ";
    text += parts[i];
  }
  return text;
}

// A name the user more likely meant as a page (or folder) than as options.
bool LooksLikePath(const std::string& token) {
  struct stat st;
  return IsPageName(token) || ::lstat(token.c_str(), &st) == 0;
}

class Scanner {
 public:
  using ExpectedOf = std::function<std::string(const CLI::Option&)>;

  Scanner(CLI::App& app, ExpectedOf expectedOf) : expectedOf_(std::move(expectedOf)) {
    for (CLI::Option* option : app.get_options()) {
      for (const std::string& name : option->get_lnames()) longs_.emplace_back(name, option);
      for (const std::string& name : option->get_snames()) shorts_.emplace_back(name, option);
    }
  }

  std::vector<std::string> LongNames() const {
    std::vector<std::string> names;
    for (const auto& [name, option] : longs_) names.push_back(name);
    return names;
  }

  Scan Read(int argc, const char* const* argv) const {
    Scan scan;
    for (int i = 1; i < argc && scan.problem.empty(); ++i) {
      const std::string token = argv[i];
      if (token == "--") break;
      if (token.size() < 2 || token[0] != '-') continue;
      const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
      const bool tookNext =
          token[1] == '-' ? ReadLong(token, next, scan) : ReadShorts(token, next, scan);
      if (tookNext) ++i;
    }
    return scan;
  }

 private:
  CLI::Option* Find(const std::vector<std::pair<std::string, CLI::Option*>>& names,
                    const std::string& name) const {
    for (const auto& [known, option] : names) {
      if (known == name) return option;
    }
    return nullptr;
  }

  // Whether it took the next argument as the value.
  bool ReadLong(const std::string& token, const char* next, Scan& scan) const {
    const std::size_t equals = token.find('=');
    const std::string name =
        token.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
    CLI::Option* option = Find(longs_, name);
    if (option == nullptr) {
      scan.problem = Unknown(token, name);
      return false;
    }
    Occurrence occurrence{option, "--" + name, {}};
    bool tookNext = false;
    if (TakesValue(*option)) {
      if (equals != std::string::npos && equals + 1 < token.size()) {
        occurrence.value = token.substr(equals + 1);
      } else if (equals == std::string::npos && next != nullptr) {
        occurrence.value = next;
        tookNext = true;
      } else {
        scan.problem = Missing(occurrence.spelling, option);
      }
    }
    scan.occurrences.push_back(std::move(occurrence));
    return tookNext;
  }

  bool ReadShorts(const std::string& token, const char* next, Scan& scan) const {
    for (std::size_t at = 1; at < token.size(); ++at) {
      const std::string name(1, token[at]);
      CLI::Option* option = Find(shorts_, name);
      if (option == nullptr) {
        if (token[at] == '=' && at > 1) {
          scan.problem = "-" + token.substr(at - 1, 1) + ": takes no value, got " +
                         Quoted(token.substr(at + 1));
        } else {
          scan.problem = Unknown(token, at == 1 ? std::string() : "-" + name);
        }
        return false;
      }
      Occurrence occurrence{option, "-" + name, {}};
      if (!TakesValue(*option)) {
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
        scan.problem = Missing(occurrence.spelling, option);
      }
      scan.occurrences.push_back(std::move(occurrence));
      return tookNext;
    }
    return false;
  }

  // name: the long name typed, or for short options the one unknown letter of
  // a cluster ("-x" of "-rx"), empty when the whole token is unknown.
  std::string Unknown(const std::string& token, const std::string& name) const {
    if (LooksLikePath(token)) {
      return token + ": unknown option; to name a page or folder that starts with a dash, put -- " +
             "before it (-- " + token + ") or write ./" + token;
    }
    // "-recursive" as well as "--recursiv".
    const bool isLong = token[1] == '-';
    const std::vector<std::string> nearest =
        NearestNames(isLong ? name : token.substr(1), LongNames());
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

  std::string Missing(const std::string& spelling, CLI::Option* option) const {
    return spelling + ": missing value; expected " + expectedOf_(*option);
  }

  ExpectedOf expectedOf_;
  std::vector<std::pair<std::string, CLI::Option*>> longs_;
  std::vector<std::pair<std::string, CLI::Option*>> shorts_;
};

// The option a parser error is about: its message starts with the option's
// name ("--jobs: Value abc not in range 1 to 4096").
CLI::Option* OptionOfError(CLI::App& app, const std::string& what) {
  const std::size_t colon = what.find(": ");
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

bool Accepts(CLI::Option& option, std::string value) {
  for (int i = 0;; ++i) {
    CLI::Validator* validator = nullptr;
    try {
      validator = option.get_validator(i);
    } catch (const CLI::OptionNotFound&) {
      return true;
    }
    if (!(*validator)(value).empty()) return false;
  }
}

}  // namespace

std::string UsageMessage::Expected(const CLI::Option& option) const {
  const auto given = expected_.find(&option);
  if (given != expected_.end()) return given->second;
  return Alternatives(option.get_type_name());
}

std::string UsageMessage::Explain(const CLI::ParseError& error, int argc,
                                  const char* const* argv) const {
  const Scanner scanner(app_, [this](const CLI::Option& option) { return Expected(option); });
  const Scan scan = scanner.Read(argc, argv);
  if (!scan.problem.empty()) return scan.problem;

  std::string what = error.what();
  std::replace(what.begin(), what.end(), '\n', ' ');
  CLI::Option* option = OptionOfError(app_, what);
  std::vector<const Occurrence*> mine;
  for (const Occurrence& occurrence : scan.occurrences) {
    if (occurrence.option == option) mine.push_back(&occurrence);
  }
  if (option == nullptr || mine.empty()) return what + " (see --help)";

  const Occurrence* wrong = mine.back();
  for (const Occurrence* occurrence : mine) {
    if (!Accepts(*option, occurrence->value)) {
      wrong = occurrence;
      break;
    }
  }
  return wrong->spelling + ": expected " + Expected(*option) + ", got " + Quoted(wrong->value);
}

}  // namespace quillmere::cli
