#include "cli/NearestNames.h"

#include <algorithm>

namespace quillmere::cli {

namespace {

std::size_t editDistance(const std::string& a, const std::string& b) {
  // Optimal string alignment: a swap of two neighbours counts as one edit,
  // the commonest typing slip.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::vector<std::string> nearestNames(const std::string& typed,
                                      const std::vector<std::string>& names) {
  // Its beginning says the most ("--recur"); else the fewest slips, as many
  // as a third of the typed name allows.
  std::vector<std::string> nearest;
  if (typed.size() >= 2) {
    for (const std::string& name : names) {
      if (name.rfind(typed, 0) == 0) nearest.push_back(name);
    }
  }
  if (!nearest.empty()) return nearest;
  const std::size_t allowed = std::max<std::size_t>(1, typed.size() / 3);
  std::size_t best = allowed + 1;
  for (const std::string& name : names) {
    const std::size_t distance = editDistance(typed, name);
    if (distance < best) {
      best = distance;
      nearest.clear();
    }
    if (distance == best) nearest.push_back(name);
  }
  return nearest;
}

}  // namespace quillmere::cli
