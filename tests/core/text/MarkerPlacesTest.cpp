#include "core/text/MarkerPlaces.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/text/VectorPaths.h"

namespace quillmere {
namespace {

// Bit k where the marker's first byte and its first letter are, folded, and
// its last byte with PlaceProbes::AndLastByte.
std::uint64_t expected(const FoldedNeedle& needle, const char* hay, PlaceProbes probes) {
  const std::size_t letter = needle.firstLetter().offset;
  const std::size_t last = needle.size() - 1;
  std::uint64_t places = 0;
  for (std::size_t k = 0; k < 64; ++k) {
    if (foldAscii(hay[k]) == needle.text()[0] &&
        foldAscii(hay[k + letter]) == needle.text()[letter] &&
        (probes == PlaceProbes::FirstTwo || foldAscii(hay[k + last]) == needle.text()[last])) {
      places |= std::uint64_t{1} << k;
    }
  }
  return places;
}

// Every vector path against the places byte by byte, on texts crowded with
// the markers' bytes in both letter cases, from every offset of a vector;
// whichever path the processor lacks is left out.
TEST(MarkerPlaces, EveryPathFindsThePlacesOfBothMarkers) {
  std::vector<VectorPath> paths;
  for (const VectorPath path : {VectorPath::Sse2, VectorPath::Avx2, VectorPath::Avx512}) {
    if (path <= widestVectorPath()) paths.push_back(path);
  }
  const std::pair<std::string, std::string> pairs[] = {{"<script", "</script>"},
                                                       {"<noscript", "</noscript>"},
                                                       {"<!--", "-->"},
                                                       {"<iframe ", "</iframe>"}};
  const std::string bytes = "<!-/>sScCrRiInNxXtT \r\n\xE4";
  std::mt19937 rng(64);
  for (const auto& [openText, closeText] : pairs) {
    const FoldedNeedle open(openText), close(closeText);
    for (int round = 0; round < 50; ++round) {
      std::string text(200, ' ');
      for (char& c : text) c = bytes[rng() % bytes.size()];
      for (std::size_t from = 0; from < 32; ++from) {
        const char* hay = text.data() + from;
        for (const VectorPath path : paths) {
          for (const PlaceProbes probes : {PlaceProbes::FirstTwo, PlaceProbes::AndLastByte}) {
            std::uint64_t opens = 0, closes = 0;
            markerPlaces(open, close, hay, path, opens, closes, probes);
            ASSERT_EQ(opens, expected(open, hay, probes)) << openText << " from " << from;
            ASSERT_EQ(closes, expected(close, hay, probes)) << closeText << " from " << from;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace quillmere
