// libFuzzer target: arbitrary bytes as a web archive, plain or in gzip members
// (see ArchiveChecks.h). A crash, a hang, or an archive written malformed
// aborts, and libFuzzer keeps the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ArchiveChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string fault = quillmere::fuzz::archiveFault(input);
  if (!fault.empty()) {
    std::fprintf(stderr, "archive fuzzer: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
