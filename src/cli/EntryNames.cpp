/*
 * Translates the absolute names a run works with back into the names the user typed. Two parallel
 * lists, indexed by position - 1, pair each entry's absolute name with its shown one, and a second
 * pair does the same for the output folder. Names that fit neither pair come back unchanged.
 */
#include "cli/EntryNames.h"

namespace quillmere::cli {

namespace {

std::string withSlash(std::string folder) {
  // The slash makes the prefix test stop at a folder's end: /w/out/ does not match
  // /w/output/a.htm.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

EntryNames::EntryNames(std::vector<std::string> sources, std::vector<std::string> shown,
                       std::string target, std::string given)
    : m_sources(std::move(sources)),
      m_shown(std::move(shown)),
      m_target(withSlash(std::move(target))),
      m_given(withSlash(std::move(given))) {}

const std::string& EntryNames::entry(std::size_t position) const {
  static const std::string kNone;
  return position > 0 && position <= m_shown.size() ? m_shown[position - 1] : kNone;
}

std::string EntryNames::output(std::size_t position, const std::string& path) const {
  // With target /w/out/ typed as out, /w/out/x/a.htm becomes out/x/a.htm. This comes first and
  // needs no valid position.
  if (!m_target.empty() && path.compare(0, m_target.size(), m_target) == 0) {
    return m_given + path.substr(m_target.size());
  }
  if (position == 0 || position > m_shown.size()) return path;
  const std::string& source = m_sources[position - 1];
  if (path.compare(0, source.size(), source) != 0) return path;
  // What follows the entry's own name is kept, so a backup /w/a.htm~ of the entry typed as a.htm
  // shows as a.htm~.
  return m_shown[position - 1] + path.substr(source.size());
}

PageFailure EntryNames::failure(const PageFailure& failure) const {
  PageFailure shown = failure;
  if (failure.position == 0 || failure.position > m_shown.size()) return shown;
  shown.page = m_shown[failure.position - 1];
  if (failure.otherPosition != 0) shown.otherPage = entry(failure.otherPosition);
  shown.path = output(failure.position, failure.path);
  return shown;
}

EntryNames EntryNames::only(const std::vector<std::size_t>& positions) const {
  EntryNames part({}, {}, {}, {});
  part.m_target = m_target;
  part.m_given = m_given;
  // These positions count from 0 and are not range-checked. The result is renumbered: the first
  // one picked becomes position 1.
  for (const std::size_t i : positions) {
    part.m_sources.push_back(m_sources[i]);
    part.m_shown.push_back(m_shown[i]);
  }
  return part;
}

}  // namespace quillmere::cli
