#include "core/seal/SealRules.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/seal/ContentPolicy.h"
#include "core/seal/TagScanner.h"
#include "core/seal/UrlValue.h"

namespace quillmere {

namespace {

// Attributes whose value the browser follows, fetches or loads as a URL or
// as a document, by length: most attributes are ruled out by it.
bool isUrlAttribute(std::string_view name) {
  auto any = [&](std::initializer_list<std::string_view> names) {
    for (const std::string_view url : names) {
      if (equalsFolded(name, url)) return true;
    }
    return false;
  };
  // The lengths of those names, as bits: one test rules out most others
  // without the jump a switch makes.
  constexpr unsigned kLengths = 1u << 3 | 1u << 4 | 1u << 6 | 1u << 7 | 1u << 8 | 1u << 10;
  if (name.size() > 10 || (kLengths >> name.size() & 1) == 0) return false;
  switch (name.size()) {
    case 3:
      return any({"src"});
    case 4:
      return any({"href", "data", "cite", "icon"});
    case 6:
      return any({"action", "poster", "srcdoc", "lowsrc", "dynsrc", "usemap"});
    case 7:
      return any({"classid", "profile", "archive"});
    case 8:
      return any({"codebase", "longdesc", "manifest"});
    case 10:
      return any({"formaction", "xlink:href", "background"});
    default:
      return false;
  }
}

bool isHandler(std::string_view name) {
  return name.size() >= 2 && (name[0] | 0x20) == 'o' && (name[1] | 0x20) == 'n';
}

// True when the space-separated list holds one of the tokens, in any case.
bool holdsToken(std::string_view list, std::initializer_list<std::string_view> tokens) {
  std::size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && isHtmlBlank(list[i])) ++i;
    std::size_t end = i;
    while (end < list.size() && !isHtmlBlank(list[end])) ++end;
    for (const std::string_view token : tokens) {
      if (end > i && equalsFolded(list.substr(i, end - i), token)) return true;
    }
    i = end;
  }
  return false;
}

// Bytes [begin, end) of the page replaced.
struct Edit {
  enum Kind { Attribute, Hash, Element } kind;  // taken out, made "#", a tag or element out
  std::size_t begin;
  std::size_t end;
};

// Bytes that, after a '<', make it open markup.
bool opensMarkup(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!' || c == '?';
}

class Sealer : public TagVisitor {
 public:
  Sealer(std::string_view page, Sealing level)
      : m_page{page}, m_offline{level == Sealing::Offline} {
    m_wantsEndTags = false;  // until an object or applet is open
  }

  void onTag(const Tag& tag) override {
    if (tag.endTag) {
      endTag(tag);
      return;
    }
    const std::string_view name = tag.name;
    // Only embed, meta, link, base, object and applet go: most tags are
    // ruled out by their length and first letter.
    if (name.size() < 4 || name.size() > 6 || !firstLetterIn(name, letterBits("abelmo"))) {
      sealAttributes(tag);
    } else if (tag.inForeign) {
      // Inside svg or math, object, applet, link and base are that
      // language's own inert elements; embed and meta end the svg or math
      // content there, which they must still do: they stay, without their
      // attributes.
      if (name == "embed" || (name == "meta" && removesTag(tag))) {
        if (tag.attributes.empty()) return;
        (name == "embed" ? m_counts.plugins : m_counts.tags) += 1;
        m_edits.push_back(
            {Edit::Attribute, tag.attributes.front().blanksBegin, tag.attributes.back().end});
        return;
      }
      sealAttributes(tag);
    } else if (name == "embed" || removesTag(tag)) {
      (name == "embed" ? m_counts.plugins : m_counts.tags) += 1;
      m_edits.push_back({Edit::Element, tag.begin, tag.end});
    } else if (name == "object" || name == "applet") {
      // The start tag goes for now; its end tag widens that to the element.
      (name == "object" ? m_objects : m_applets).push_back(m_edits.size());
      m_wantsEndTags = true;
      m_edits.push_back({Edit::Element, tag.begin, tag.end});
      ++m_counts.plugins;
    } else {
      sealAttributes(tag);
    }
  }

  const std::vector<Edit>& edits() const { return m_edits; }
  SealCounts& counts() { return m_counts; }

 private:
  // Handlers out, script URLs made "#".
  void sealAttributes(const Tag& tag) {
    for (const TagAttribute& a : tag.attributes) {
      const std::string_view attribute = a.name(m_page);
      if (isHandler(attribute)) {
        // What follows would join what stands before (a name or an unquoted
        // value) without a blank between them: one stays.
        const char next = a.end < m_page.size() ? m_page[a.end] : '>';
        const bool joins = a.blanksBegin < a.nameBegin && !isHtmlBlank(next) && next != '>';
        m_edits.push_back({Edit::Attribute, a.blanksBegin + (joins ? 1 : 0), a.end});
        ++m_counts.handlers;
      } else if (a.hasValue && mayBeScriptUrl(a.value(m_page)) && isUrlAttribute(attribute) &&
                 isScriptUrl(a.value(m_page))) {
        m_edits.push_back({Edit::Hash, a.valueBegin, a.valueEnd});
        ++m_counts.scriptUrls;
      }
    }
  }

  std::string decoded(const Tag& tag, std::string_view attribute) const {
    const TagAttribute* a = tag.find(m_page, attribute);
    return a == nullptr ? std::string() : decodedAttributeValue(a->value(m_page));
  }

  bool removesTag(const Tag& tag) const {
    if (tag.name == "meta") return equalsFolded(decoded(tag, "http-equiv"), "refresh");
    if (tag.name == "link") {
      const std::string rel = decoded(tag, "rel");
      if (holdsToken(rel, {"modulepreload", "import"})) return true;
      if (holdsToken(rel, {"preload", "prefetch"}) && equalsFolded(decoded(tag, "as"), "script")) {
        return true;
      }
      return m_offline &&
             holdsToken(rel, {"preconnect", "dns-prefetch", "prefetch", "prerender"}) &&
             remoteHref(tag);
    }
    return m_offline && tag.name == "base" && remoteHref(tag);
  }

  bool remoteHref(const Tag& tag) const {
    const TagAttribute* href = tag.find(m_page, "href");
    return href != nullptr && isRemoteUrl(href->value(m_page));
  }

  // The end tag of an open object or applet element takes out all of it,
  // with every edit inside; elements still open inside it go with it.
  void endTag(const Tag& tag) {
    std::vector<std::size_t>* open = tag.name == "object"   ? &m_objects
                                     : tag.name == "applet" ? &m_applets
                                                            : nullptr;
    if (open == nullptr || open->empty()) return;
    const std::size_t first = open->back();
    open->pop_back();
    m_edits.resize(first + 1);
    m_edits[first].end = tag.end;
    for (std::vector<std::size_t>* other : {&m_objects, &m_applets}) {
      while (!other->empty() && other->back() > first) other->pop_back();
    }
    m_wantsEndTags = !m_objects.empty() || !m_applets.empty();
  }

  std::string_view m_page;
  bool m_offline;
  std::vector<Edit> m_edits;
  std::vector<std::size_t> m_objects, m_applets;  // edits of the open start tags
  SealCounts m_counts;
};

}  // namespace

SealCounts sealPage(std::string& page, const SealSettings& settings) {
  if (settings.level == Sealing::None) return {};
  const std::string_view policy = policyTag(settings.level);
  const std::size_t place = policyPlace(page);
  const bool addPolicy = std::string_view(page).substr(place, policy.size()) != policy;

  Sealer sealer(page, settings.level);
  TagScanner(page, sealer).run();
  SealCounts counts = sealer.counts();
  counts.policies = addPolicy ? 1 : 0;
  const std::vector<Edit>& edits = sealer.edits();
  if (edits.empty() && !addPolicy) return counts;

  // The page as pieces of kept bytes, each followed by the "#" of a URL or
  // not, and the policy before the piece that holds its place.
  struct Piece {
    std::size_t from, to;  // the kept bytes
    bool hash;
    std::size_t at = 0;  // where they go
  };
  std::vector<Piece> pieces;
  pieces.reserve(edits.size() + 2);
  std::size_t r = 0;
  char last = 0;  // the last byte kept so far, the policy aside
  for (const Edit& edit : edits) {
    pieces.push_back({r, edit.begin, edit.kind == Edit::Hash});
    if (edit.begin > r) last = page[edit.begin - 1];
    if (edit.kind == Edit::Hash) last = '#';
    r = edit.end;
    // A text '<' just before a tag that goes would open markup with what
    // follows it: the tag's '>' stays and keeps it text.
    if (edit.kind == Edit::Element && last == '<' && edit.end < page.size() &&
        opensMarkup(page[edit.end])) {
      --r;
    }
  }
  pieces.push_back({r, page.size(), false});
  std::size_t policyPiece = pieces.size();  // the first piece after the policy
  if (addPolicy) {
    std::size_t i = 0;
    while (pieces[i].to < place) ++i;
    const std::size_t split = std::max(place, pieces[i].from);
    if (split > pieces[i].from) {
      Piece after = pieces[i];
      after.from = split;
      pieces[i].to = split;
      pieces[i].hash = false;
      pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1, after);
      ++i;
    }
    policyPiece = i;
  }
  std::size_t w = 0, placed = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i == policyPiece) {
      placed = w;
      w += policy.size();
    }
    pieces[i].at = w;
    w += pieces[i].to - pieces[i].from + (pieces[i].hash ? 1 : 0);
  }

  // In place, with no second move of the page for the policy: pieces that
  // go down move first, in order, then those that go up, last first (those
  // come just after the policy, before what goes outweighs it).
  if (w > page.size()) page.resize(w);
  char* bytes = page.data();
  auto move = [&](const Piece& piece) {
    if (piece.at != piece.from)
      std::memmove(bytes + piece.at, bytes + piece.from, piece.to - piece.from);
    if (piece.hash) bytes[piece.at + piece.to - piece.from] = '#';
  };
  for (const Piece& piece : pieces) {
    if (piece.at <= piece.from) move(piece);
  }
  for (std::size_t i = pieces.size(); i-- > 0;) {
    if (pieces[i].at > pieces[i].from) move(pieces[i]);
  }
  if (addPolicy) std::memcpy(bytes + placed, policy.data(), policy.size());
  page.resize(w);
  return counts;
}

}  // namespace quillmere
