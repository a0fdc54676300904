#pragma once

// What the fuzz target and the regression test of its finds both go through.

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace quillmere::fuzz {

struct Mode {
  std::uint8_t removeMode;
  bool includeIFrames;
};

// Every remove mode with and without the inline-frame pass, and a value past
// the numbered ones (it behaves as 3).
inline constexpr Mode kModes[] = {{0, false}, {0, true},  {1, false}, {1, true},  {2, false},
                                  {2, true},  {3, false}, {3, true},  {9, false}, {9, true}};

// Marker pairs for the block removal alone: the engine's own, and pairs whose
// closing marker can overlap the opening one.
inline const std::pair<std::string, std::string> kMarkerPairs[] = {
    {"<script", "</script>"}, {"<!--", "-->"}, {"<iframe ", "</iframe>"}, {"--", "--"}, {"<", ">"}};

// Bytes as C-style escapes, so a difference shows in one line.
inline std::string Show(const std::string& s) {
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

}  // namespace quillmere::fuzz
