// libFuzzer target: the engine against the literal reference on arbitrary
// bytes, in every remove mode. Any difference in the cleaned text or in a
// counter aborts, and libFuzzer keeps the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzModes.h"
#include "Reference.h"
#include "core/CleaningPasses.h"
#include "core/TagBlocks.h"

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& got, const std::string& want) {
  std::fprintf(stderr, "engine and reference differ: %s\n", what.c_str());
  std::fprintf(stderr, "engine:    %s\nreference: %s\n", got.c_str(), want.c_str());
  std::abort();
}

std::string ShowMode(const char* what, const quillmere::fuzz::Mode& m) {
  return std::string(what) + " of remove mode " + std::to_string(m.removeMode) +
         (m.includeIFrames ? " with inline frames" : "");
}

std::string ShowCounts(std::int64_t scripts, std::int64_t iframes, std::int64_t comments) {
  return std::to_string(scripts) + "/" + std::to_string(iframes) + "/" + std::to_string(comments);
}

void CheckPage(const std::string& input, const quillmere::fuzz::Mode& m) {
  std::string page = input;
  const quillmere::BlockCounts got =
      quillmere::CleanPage(page, quillmere::RemoveSettings{m.removeMode, m.includeIFrames});
  reference::Counts want;
  const std::string expected = reference::CleanPage(input, m.removeMode, m.includeIFrames, want);
  if (page != expected) {
    Fail(ShowMode("text", m), quillmere::fuzz::Show(page), quillmere::fuzz::Show(expected));
  }
  if (!(reference::Counts{got.scripts, got.iframes, got.comments} == want)) {
    Fail(ShowMode("counters", m), ShowCounts(got.scripts, got.iframes, got.comments),
         ShowCounts(want.scripts, want.iframes, want.comments));
  }
}

// The primitive alone, on the raw bytes (no line breaks made CR LF first).
void CheckBlocks(const std::string& input) {
  for (const auto& [open, close] : quillmere::fuzz::kMarkerPairs) {
    std::string text = input;
    std::string literal = input;
    const std::int64_t got = quillmere::RemoveTagBlocks(open, close, text);
    const std::int64_t want = reference::RemoveTagBlocks(open, close, literal);
    if (text != literal) {
      Fail("text of blocks " + open + " " + close, quillmere::fuzz::Show(text),
           quillmere::fuzz::Show(literal));
    }
    if (got != want) {
      Fail("count of blocks " + open + " " + close, std::to_string(got), std::to_string(want));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (const quillmere::fuzz::Mode& m : quillmere::fuzz::kModes) CheckPage(input, m);
  CheckBlocks(input);
  return 0;
}
