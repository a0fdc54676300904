// libFuzzer target: the engine against the literal reference on arbitrary
// bytes, with every choice of kinds and line breaks, and the block removal
// alone. Any difference in the cleaned text or in a counter aborts, and
// libFuzzer keeps the input. Each input runs on one of the vector paths the
// processor has, chosen by its length, so that every path is fuzzed and a
// find replays on the path that failed. Every input is sealed as well, at
// both levels, and held to the rules of SealChecks.h.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Choices.h"
#include "SealChecks.h"
#include "core/text/VectorPaths.h"

namespace {

const std::vector<quillmere::fuzz::Choice> kChoices = quillmere::fuzz::everyChoice();

std::vector<quillmere::VectorPath> pathsHere() {
  std::vector<quillmere::VectorPath> paths;
  for (const auto path :
       {quillmere::VectorPath::Sse2, quillmere::VectorPath::Avx2, quillmere::VectorPath::Avx512}) {
    if (path <= quillmere::widestVectorPath()) paths.push_back(path);
  }
  return paths;
}
const std::vector<quillmere::VectorPath> kPaths = pathsHere();

void check(const std::string& difference) {
  if (difference.empty()) return;
  std::fprintf(stderr, "engine and reference differ: %s\n", difference.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  quillmere::forceVectorPath(kPaths[size % kPaths.size()]);
  for (const quillmere::fuzz::Choice& choice : kChoices) {
    check(quillmere::fuzz::disagreement(input, choice));
  }
  check(quillmere::fuzz::blocksDisagreement(input));
  const std::string sealing = quillmere::fuzz::sealProblem(input);
  if (!sealing.empty()) {
    std::fprintf(stderr, "sealing broke its rules: %s\n", sealing.c_str());
    std::abort();
  }
  return 0;
}
