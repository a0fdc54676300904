#pragma once

#include <map>
#include <string>
#include <utility>

namespace CLI {
class App;
class Option;
class ParseError;
}  // namespace CLI

namespace quillmere::cli {

// Turns a command line that the parser refused into one line a user can act
// on: the option as it was typed, what was wrong with it and what would be
// right, e.g. "-j: expected a number from 1 to 4096, got 'abc'", the nearest
// option for a misspelt one, and a hint at -- for a page whose name starts
// with a dash.
class UsageMessage {
 public:
  explicit UsageMessage(CLI::App& app) : m_app(app) {}

  // What the option's value must be, in words ("a number from 1 to 4096").
  // Without it the value name of the help text is used: "a|b|c" becomes
  // "a, b or c".
  void expect(const CLI::Option* option, std::string what) { m_expected[option] = std::move(what); }

  // The message (without the program's name) for the arguments the parser
  // refused with error.
  std::string explain(const CLI::ParseError& error, int argc, const char* const* argv) const;

 private:
  std::string expected(const CLI::Option& option) const;

  CLI::App& m_app;
  std::map<const CLI::Option*, std::string> m_expected;
};

}  // namespace quillmere::cli
