/*
 * Answers questions about a finished plan and cuts it into parts. The pages and what was planned
 * for them are parallel lists, and a page's link to an earlier one is an index into them, so share
 * keeps linked pages together and only renumbers the links.
 */
#include "core/batch/RunPlan.h"

#include <unordered_map>

namespace quillmere {

std::vector<PageFailure> RunPlan::clashes() const {
  std::vector<PageFailure> found;
  for (std::size_t i = 0; i < m_planned.size(); ++i) {
    const PlannedPage& page = m_planned[i];
    if (!page.failure) continue;
    const FailureKind kind = page.failure->kind;
    if (kind == FailureKind::OwnSource || kind == FailureKind::SharedOutput) {
      found.push_back(*page.failure);
      // Positions are told 1-based.
      found.back().position = i + 1;
    }
  }
  return found;
}

std::vector<std::size_t> RunPlan::share(std::uint64_t index, std::uint64_t count) const {
  std::vector<std::uint64_t> shareOf(m_planned.size());
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < m_planned.size(); ++i) {
    const std::optional<std::size_t>& after = m_planned[i].after;
    // With count 2, page 3 would fall to share 1, but if it waits for page 0 it goes to share 0.
    // The page waited for must stand earlier in the list, and count must not be zero.
    shareOf[i] = after ? shareOf[*after] : i % count;
    if (shareOf[i] == index) positions.push_back(i);
  }
  return positions;
}

RunPlan RunPlan::only(const std::vector<std::size_t>& positions) const {
  RunPlan part;
  std::unordered_map<std::size_t, std::size_t> newPosition;
  for (const std::size_t i : positions) {
    newPosition.emplace(i, part.m_planned.size());
    part.m_pages.push_back(m_pages[i]);
    PlannedPage page = m_planned[i];
    if (page.after) {
      const auto found = newPosition.find(*page.after);
      // The link survives only if the page waited for was already taken, so positions should be
      // ascending.
      page.after = found != newPosition.end() ? std::optional(found->second) : std::nullopt;
    }
    part.m_planned.push_back(std::move(page));
  }
  return part;
}

std::size_t RunPlan::pagesReplacingSources() const {
  std::size_t count = 0;
  for (const PlannedPage& page : m_planned) {
    if (page.cleanable() && page.writesSource && !page.copyOnly) ++count;
  }
  return count;
}

}  // namespace quillmere
