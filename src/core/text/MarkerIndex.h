#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quillmere {

// Every marker the cleaning passes look for.
enum class Marker : std::uint8_t {
  ScriptOpen,
  ScriptClose,
  NoscriptOpen,
  NoscriptClose,
  XmpOpen,
  XmpClose,
  StyleOpen,
  StyleClose,
  HeadClose,
  CommentOpen,
  CommentClose,
  IFrameOpen,
  IFrameClose,
};
inline constexpr std::size_t kMarkerCount = 13;
inline constexpr std::size_t kLongestMarker = 11;  // "</noscript>"

// The marker's text, lower case.
std::string_view markerText(Marker marker);

// A set of markers, one bit each.
using MarkerSet = std::uint16_t;
constexpr MarkerSet bit(Marker marker) {
  return static_cast<MarkerSet>(1u << static_cast<unsigned>(marker));
}

// The marker that starts at text[at] (ASCII letters compared without case)
// and fits before end, if it is one of wanted; false when none does. At most
// one marker can start at a place.
bool markerAt(const char* text, std::size_t at, std::size_t end, MarkerSet wanted, Marker& found);

// Where each wanted marker occurs in a text, in increasing order: the one
// scan of the text that the passes search instead of the text itself.
struct MarkerIndex {
  std::array<std::vector<std::size_t>, kMarkerCount> starts;
  std::size_t total = 0;
  // Whether the text holds a CR, where the widest scan saw it on its way:
  // most pages have none, and their breaks can then be widened without a
  // look for one. Unknown after the narrower scans.
  std::optional<bool> hasCr;

  const std::vector<std::size_t>& of(Marker marker) const {
    return starts[static_cast<std::size_t>(marker)];
  }
};

// Fills index with the wanted markers of text[0, size). Gives up, returning
// false, on a page denser than one marker in density bytes, or one place
// that might start a marker in 8 (past the first few thousand of each).
bool indexMarkers(const char* text, std::size_t size, MarkerSet wanted, std::size_t density,
                  MarkerIndex& index);

}  // namespace quillmere
