#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quillmere::test {

struct CliResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

struct CliCall {
  std::vector<std::string> args;
  std::string cwd;                     // working folder of the program; empty: the test's
  std::string input;                   // standard input
  bool closeOut = false;               // the reader of standard output goes away at once
  bool errIsTerminal = false;          // standard error is a pseudo terminal
  unsigned short terminalColumns = 0;  // its width; 0: a terminal that does not tell
  std::vector<std::pair<std::string, std::string>> environment;  // set for the program
};

// Runs the built quillmere-cli and collects what it wrote.
CliResult runCli(const CliCall& call);
CliResult runCli(const std::vector<std::string>& args, const std::string& cwd = {});

// The lines a terminal showed for a progress bar that quillmere-cli redrew:
// what follows each erase of the line.
std::vector<std::string> barLines(const std::string& err);

}  // namespace quillmere::test
