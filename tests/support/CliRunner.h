#pragma once

#include <string>
#include <vector>

namespace quillmere::test {

struct CliResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

struct CliCall {
  std::vector<std::string> args;
  std::string cwd;             // working folder of the program; empty: the test's
  std::string input;           // standard input
  bool closeOut = false;       // the reader of standard output goes away at once
  bool errIsTerminal = false;  // standard error is a pseudo terminal
};

// Runs the built quillmere-cli and collects what it wrote.
CliResult RunCli(const CliCall& call);
CliResult RunCli(const std::vector<std::string>& args, const std::string& cwd = {});

}  // namespace quillmere::test
