#include "core/seal/SealRules.h"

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
bool IsUrlAttribute(std::string_view name) {
  auto any = [&](std::initializer_list<std::string_view> names) {
    for (const std::string_view url : names) {
      if (EqualsFolded(name, url)) return true;
    }
    return false;
  };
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

bool IsHandler(std::string_view name) {
  return name.size() >= 2 && (name[0] | 0x20) == 'o' && (name[1] | 0x20) == 'n';
}

// True when the space-separated list holds one of the tokens, in any case.
bool HoldsToken(std::string_view list, std::initializer_list<std::string_view> tokens) {
  std::size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && IsHtmlBlank(list[i])) ++i;
    std::size_t end = i;
    while (end < list.size() && !IsHtmlBlank(list[end])) ++end;
    for (const std::string_view token : tokens) {
      if (end > i && EqualsFolded(list.substr(i, end - i), token)) return true;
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
bool OpensMarkup(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!' || c == '?';
}

class Sealer : public TagVisitor {
 public:
  Sealer(std::string_view page, Sealing level) : page_{page}, offline_{level == Sealing::Offline} {}

  void OnTag(const Tag& tag) override {
    if (tag.endTag) {
      EndTag(tag);
      return;
    }
    const std::string_view name = tag.name;
    if (tag.inForeign) {
      // Inside svg or math, object, applet, link and base are that
      // language's own inert elements; embed and meta end the svg or math
      // content there, which they must still do: they stay, without their
      // attributes.
      if (name == "embed" || (name == "meta" && RemovesTag(tag))) {
        if (tag.attributes.empty()) return;
        (name == "embed" ? counts_.plugins : counts_.tags) += 1;
        edits_.push_back(
            {Edit::Attribute, tag.attributes.front().blanksBegin, tag.attributes.back().end});
        return;
      }
    } else if (name == "embed" || RemovesTag(tag)) {
      (name == "embed" ? counts_.plugins : counts_.tags) += 1;
      edits_.push_back({Edit::Element, tag.begin, tag.end});
      return;
    } else if (name == "object" || name == "applet") {
      // The start tag goes for now; its end tag widens that to the element.
      (name == "object" ? objects_ : applets_).push_back(edits_.size());
      edits_.push_back({Edit::Element, tag.begin, tag.end});
      ++counts_.plugins;
      return;
    }
    for (const TagAttribute& a : tag.attributes) {
      const std::string_view attribute = a.Name(page_);
      if (IsHandler(attribute)) {
        // What follows would join what stands before (a name or an unquoted
        // value) without a blank between them: one stays.
        const char next = a.end < page_.size() ? page_[a.end] : '>';
        const bool joins = a.blanksBegin < a.nameBegin && !IsHtmlBlank(next) && next != '>';
        edits_.push_back({Edit::Attribute, a.blanksBegin + (joins ? 1 : 0), a.end});
        ++counts_.handlers;
      } else if (a.hasValue && IsUrlAttribute(attribute) && IsScriptUrl(a.Value(page_))) {
        edits_.push_back({Edit::Hash, a.valueBegin, a.valueEnd});
        ++counts_.scriptUrls;
      }
    }
  }

  const std::vector<Edit>& edits() const { return edits_; }
  SealCounts& counts() { return counts_; }

 private:
  std::string Decoded(const Tag& tag, std::string_view attribute) const {
    const TagAttribute* a = tag.Find(page_, attribute);
    return a == nullptr ? std::string() : DecodedAttributeValue(a->Value(page_));
  }

  bool RemovesTag(const Tag& tag) const {
    if (tag.name == "meta") return EqualsFolded(Decoded(tag, "http-equiv"), "refresh");
    if (tag.name == "link") {
      const std::string rel = Decoded(tag, "rel");
      if (HoldsToken(rel, {"modulepreload", "import"})) return true;
      if (HoldsToken(rel, {"preload", "prefetch"}) && EqualsFolded(Decoded(tag, "as"), "script")) {
        return true;
      }
      return offline_ && HoldsToken(rel, {"preconnect", "dns-prefetch", "prefetch", "prerender"}) &&
             RemoteHref(tag);
    }
    return offline_ && tag.name == "base" && RemoteHref(tag);
  }

  bool RemoteHref(const Tag& tag) const {
    const TagAttribute* href = tag.Find(page_, "href");
    return href != nullptr && IsRemoteUrl(href->Value(page_));
  }

  // The end tag of an open object or applet element takes out all of it,
  // with every edit inside; elements still open inside it go with it.
  void EndTag(const Tag& tag) {
    std::vector<std::size_t>* open = tag.name == "object"   ? &objects_
                                     : tag.name == "applet" ? &applets_
                                                            : nullptr;
    if (open == nullptr || open->empty()) return;
    const std::size_t first = open->back();
    open->pop_back();
    edits_.resize(first + 1);
    edits_[first].end = tag.end;
    for (std::vector<std::size_t>* other : {&objects_, &applets_}) {
      while (!other->empty() && other->back() > first) other->pop_back();
    }
  }

  std::string_view page_;
  bool offline_;
  std::vector<Edit> edits_;
  std::vector<std::size_t> objects_, applets_;  // edits of the open start tags
  SealCounts counts_;
};

}  // namespace

SealCounts SealPage(std::string& page, const SealSettings& settings) {
  if (settings.level == Sealing::None) return {};
  const std::string_view policy = PolicyTag(settings.level);
  const std::size_t place = PolicyPlace(page);
  const bool addPolicy = std::string_view(page).substr(place, policy.size()) != policy;

  Sealer sealer(page, settings.level);
  TagScanner(page, sealer).Run();
  SealCounts counts = sealer.counts();
  counts.policyAdded = addPolicy;
  const std::vector<Edit>& edits = sealer.edits();
  if (edits.empty() && !addPolicy) return counts;

  // In place: the kept bytes move down over what goes ("#" for a URL is
  // always shorter than the URL), then the policy goes in at its place.
  char* bytes = page.data();
  std::size_t r = edits.empty() ? page.size() : edits.front().begin;
  std::size_t w = r;
  std::size_t placed = place < r ? place : std::string::npos;
  auto keep = [&](std::size_t to) {
    if (placed == std::string::npos && place <= to) placed = w + (place > r ? place - r : 0);
    if (w != r) std::memmove(bytes + w, bytes + r, to - r);
    w += to - r;
  };
  for (const Edit& edit : edits) {
    keep(edit.begin);
    r = edit.end;
    if (edit.kind == Edit::Hash) bytes[w++] = '#';
    // A text '<' just before a tag that goes would open markup with what
    // follows it: the tag's '>' stays and keeps it text.
    if (edit.kind == Edit::Element && w > 0 && bytes[w - 1] == '<' && edit.end < page.size() &&
        OpensMarkup(bytes[edit.end])) {
      --r;
    }
  }
  keep(page.size());
  page.resize(w);
  if (addPolicy) page.insert(placed == std::string::npos ? w : placed, policy);
  return counts;
}

}  // namespace quillmere
