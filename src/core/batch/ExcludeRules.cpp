#include "core/batch/ExcludeRules.h"

namespace quillmere {

namespace {

// One [...] set at glob[at] ('[' itself); returns the position after it, or
// npos when the set is not closed (then '[' is an ordinary byte). A ']' right
// after the opening is one of the set.
std::size_t matchSet(std::string_view glob, std::size_t at, char c, bool& matched) {
  std::size_t first = at + 1;
  const bool negated = first < glob.size() && (glob[first] == '!' || glob[first] == '^');
  if (negated) ++first;
  const std::size_t end =
      glob.find(']', first < glob.size() && glob[first] == ']' ? first + 1 : first);
  if (end == std::string_view::npos) return end;
  const auto byte = [](char b) { return static_cast<unsigned char>(b); };
  bool found = false;
  for (std::size_t k = first; k < end; ++k) {
    if (k + 2 < end && glob[k + 1] == '-') {
      found = found || (byte(glob[k]) <= byte(c) && byte(c) <= byte(glob[k + 2]));
      k += 2;
    } else {
      found = found || glob[k] == c;
    }
  }
  matched = c != '/' && found != negated;
  return end + 1;
}

}  // namespace

namespace {

// The match from glob[g] and text[t] on. Each pair of places is worked out
// once (memo: 0 unknown, 1 no, 2 yes), so a pattern of many stars does not
// retry the same splits over and over.
class GlobMatch {
 public:
  GlobMatch(std::string_view glob, std::string_view text)
      : m_glob(glob), m_text(text), m_memo((glob.size() + 1) * (text.size() + 1), 0) {}

  bool from(std::size_t g, std::size_t t) {
    char& known = m_memo[g * (m_text.size() + 1) + t];
    if (known == 0) known = compute(g, t) ? 2 : 1;
    return known == 2;
  }

 private:
  bool compute(std::size_t g, std::size_t t) {
    if (g == m_glob.size()) return t == m_text.size();
    const char p = m_glob[g];
    if (p == '*') {
      const bool acrossFolders = g + 1 < m_glob.size() && m_glob[g + 1] == '*';
      std::size_t rest = g + (acrossFolders ? 2 : 1);
      while (rest < m_glob.size() && m_glob[rest] == '*') ++rest;
      // Every place the rest could start, nearest first ('*' stops at '/');
      // a loop, so the depth of the calls stays that of the glob.
      for (std::size_t u = t;; ++u) {
        if (from(rest, u)) return true;
        if (u == m_text.size() || (!acrossFolders && m_text[u] == '/')) return false;
      }
    }
    if (t == m_text.size()) return false;
    const char c = m_text[t];
    if (p == '?') return c != '/' && from(g + 1, t + 1);
    if (p == '[') {
      bool matched = false;
      const std::size_t after = matchSet(m_glob, g, c, matched);
      if (after != std::string_view::npos) return matched && from(after, t + 1);
      return c == '[' && from(g + 1, t + 1);
    }
    if (p == '\\' && g + 1 < m_glob.size()) return m_glob[g + 1] == c && from(g + 2, t + 1);
    return p == c && from(g + 1, t + 1);
  }

  std::string_view m_glob, m_text;
  std::vector<char> m_memo;
};

}  // namespace

bool matchesGlob(std::string_view glob, std::string_view text) {
  return GlobMatch(glob, text).from(0, 0);
}

ExcludeRules::ExcludeRules(const std::vector<std::string>& patterns) {
  for (std::string glob : patterns) {
    Rule rule;
    while (glob.size() > 1 && glob.back() == '/') {
      rule.foldersOnly = true;
      glob.pop_back();
    }
    if (glob.size() > 1 && glob.front() == '/') {
      rule.anchored = true;
      glob.erase(0, 1);
    }
    rule.wholePath = rule.anchored || glob.find('/') != std::string::npos ||
                     glob.find("**") != std::string::npos;
    rule.glob = std::move(glob);
    m_rules.push_back(std::move(rule));
  }
}

bool ExcludeRules::excludes(std::string_view relative, bool isFolder) const {
  const std::size_t slash = relative.rfind('/');
  const std::string_view name =
      slash == std::string_view::npos ? relative : relative.substr(slash + 1);
  for (const Rule& rule : m_rules) {
    if (rule.foldersOnly && !isFolder) continue;
    if (!rule.wholePath) {
      if (matchesGlob(rule.glob, name)) return true;
      continue;
    }
    if (rule.anchored) {
      if (matchesGlob(rule.glob, relative)) return true;
      continue;
    }
    // The end of the path: from its start or from just after any '/'.
    for (std::size_t from = 0;;) {
      if (matchesGlob(rule.glob, relative.substr(from))) return true;
      const std::size_t next = relative.find('/', from);
      if (next == std::string_view::npos) break;
      from = next + 1;
    }
  }
  return false;
}

bool ExcludeRules::excludesNamed(std::string_view given, bool isFolder) const {
  if (m_rules.empty()) return false;
  std::string relative;
  while (!given.empty()) {
    const std::size_t at = given.find('/');
    const std::string_view part = given.substr(0, at);
    given.remove_prefix(at == std::string_view::npos ? given.size() : at + 1);
    if (part.empty() || part == ".") continue;
    if (!relative.empty()) relative += '/';
    relative += part;
    const bool last = given.find_first_not_of('/') == std::string_view::npos;
    if (excludes(relative, last ? isFolder : true)) return true;
  }
  return false;
}

}  // namespace quillmere
