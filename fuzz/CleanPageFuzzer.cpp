// libFuzzer target: the engine against the literal reference on arbitrary
// bytes, with every choice of kinds and line breaks, and the block removal
// alone. Any difference in the cleaned text or in a counter aborts, and
// libFuzzer keeps the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Choices.h"

namespace {

const std::vector<quillmere::fuzz::Choice> kChoices = quillmere::fuzz::EveryChoice();

void Check(const std::string& difference) {
  if (difference.empty()) return;
  std::fprintf(stderr, "engine and reference differ: %s\n", difference.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (const quillmere::fuzz::Choice& choice : kChoices) {
    Check(quillmere::fuzz::Disagreement(input, choice));
  }
  Check(quillmere::fuzz::BlocksDisagreement(input));
  return 0;
}
