#pragma once

// What the fuzz target and the engine tests share: every choice of kinds and
// line breaks, and the engine held against the literal reference on an input.

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Reference.h"
#include "core/text/CleaningPasses.h"
#include "core/text/TagBlocks.h"

namespace quillmere::fuzz {

struct Choice {
  RemoveKinds kinds;
  LineBreakMode lineBreaks = LineBreakMode::CrLf;
  StyleProtection styles = StyleProtection::AllBlocks;
};

// Every combination of the three kinds, none of them too, each with CR LF
// and with kept line breaks; those with comments with either style rule.
inline std::vector<Choice> everyChoice() {
  std::vector<Choice> choices;
  for (int bits = 0; bits < 8; ++bits) {
    const RemoveKinds kinds{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
    for (const LineBreakMode breaks : {LineBreakMode::CrLf, LineBreakMode::Keep}) {
      choices.push_back({kinds, breaks, StyleProtection::AllBlocks});
      if (kinds.comments) choices.push_back({kinds, breaks, StyleProtection::FirstInHead});
    }
  }
  return choices;
}

// Marker pairs for the block removal alone: the engine's own, and pairs whose
// closing marker can overlap the opening one.
inline const std::pair<std::string, std::string> kMarkerPairs[] = {
    {"<script", "</script>"}, {"<!--", "-->"}, {"<iframe ", "</iframe>"}, {"--", "--"}, {"<", ">"}};

// Bytes as C-style escapes, so a difference shows in one line.
inline std::string show(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

// "scripts+comments, kept breaks", "nothing, CR LF".
inline std::string name(const Choice& choice) {
  std::string name;
  auto add = [&](bool chosen, const char* kind) {
    if (!chosen) return;
    if (!name.empty()) name += '+';
    name += kind;
  };
  add(choice.kinds.scripts, "scripts");
  add(choice.kinds.iframes, "iframes");
  add(choice.kinds.comments, "comments");
  if (name.empty()) name = "nothing";
  if (choice.styles == StyleProtection::FirstInHead) name += ", first head style";
  return name + (choice.lineBreaks == LineBreakMode::Keep ? ", kept breaks" : ", CR LF");
}

inline std::string showCounts(std::int64_t scripts, std::int64_t iframes, std::int64_t comments) {
  return std::to_string(scripts) + "/" + std::to_string(iframes) + "/" + std::to_string(comments);
}

// How the engine and the reference part on input with choice; empty when
// they give the same bytes and the same counts. The engine is held to it both
// ways it can clean a page: from an index of the markers, which CleanPage
// takes for every page but one dense in markers, and moving the text.
inline std::string disagreement(const std::string& input, const Choice& choice) {
  reference::Counts want;
  const std::string expected = reference::cleanPage(
      input, {choice.kinds.scripts, choice.kinds.iframes, choice.kinds.comments},
      choice.lineBreaks == LineBreakMode::Keep ? reference::Breaks::Keep : reference::Breaks::CrLf,
      want,
      choice.styles == StyleProtection::AllBlocks ? reference::Styles::All
                                                  : reference::Styles::Head);
  const struct {
    const char* way;
    BlockCounts (*clean)(std::string&, const RemoveSettings&);
  } ways[] = {{"indexed", cleanPage}, {"moving the text", cleanPageMovingText}};
  for (const auto& [way, clean] : ways) {
    std::string page = input;
    const BlockCounts got =
        clean(page, RemoveSettings{choice.kinds, choice.lineBreaks, choice.styles});
    const std::string what = name(choice) + ", " + way;
    if (page != expected) {
      return what + ", text:\n  engine:    " + show(page) + "\n  reference: " + show(expected);
    }
    if (!(reference::Counts{got.scripts, got.iframes, got.comments} == want)) {
      return what + ", counts: engine " + showCounts(got.scripts, got.iframes, got.comments) +
             ", reference " + showCounts(want.scripts, want.iframes, want.comments);
    }
  }
  return {};
}

// The same for RemoveTagBlocks alone on the raw bytes, with every marker pair.
inline std::string blocksDisagreement(const std::string& input) {
  for (const auto& [open, close] : kMarkerPairs) {
    std::string text = input;
    std::string literal = input;
    const std::int64_t got = removeTagBlocks(open, close, text);
    const std::int64_t want = reference::removeTagBlocks(open, close, literal);
    if (text != literal) {
      return "blocks " + open + " " + close + ", text:\n  engine:    " + show(text) +
             "\n  reference: " + show(literal);
    }
    if (got != want) {
      return "blocks " + open + " " + close + ", count: engine " + std::to_string(got) +
             ", reference " + std::to_string(want);
    }
  }
  return {};
}

}  // namespace quillmere::fuzz
