#pragma once

// What the fuzz target and the sealing tests hold every sealed page to: the
// tag scanner finds nothing left that could run or load, the policy tag
// stands where it belongs, and sealing the page again changes nothing (so a
// removal never joined bytes into new markup).

#include <string>

#include "core/seal/ContentPolicy.h"
#include "core/seal/SealRules.h"
#include "core/seal/SealedCleaning.h"
#include "core/seal/TagScanner.h"
#include "core/seal/UrlValue.h"

namespace quillmere::fuzz {

class LeftOver : public TagVisitor {
 public:
  LeftOver(std::string_view page, bool offline) : m_page{page}, m_offline{offline} {}
  void onTag(const Tag& tag) override {
    if (tag.endTag || !found.empty()) return;
    const std::string where = " at byte " + std::to_string(tag.begin);
    for (const TagAttribute& a : tag.attributes) {
      const std::string_view name = a.name(m_page);
      if (name.size() >= 2 && (name[0] | 0x20) == 'o' && (name[1] | 0x20) == 'n') {
        found = "a handler" + where;
      }
      for (const char* url : {"href", "src", "action", "formaction", "xlink:href", "data"}) {
        if (equalsFolded(name, url) && isScriptUrl(a.value(m_page))) found = "a script URL" + where;
      }
    }
    const bool plugin = tag.name == "object" || tag.name == "applet" || tag.name == "embed";
    if (plugin && !tag.inForeign) found = "a plug-in" + where;
    if (tag.name == "embed" && tag.inForeign && !tag.attributes.empty()) {
      found = "an embed with attributes" + where;
    }
    const TagAttribute* equiv = tag.find(m_page, "http-equiv");
    if (tag.name == "meta" && equiv != nullptr &&
        equalsFolded(decodedAttributeValue(equiv->value(m_page)), "refresh")) {
      found = "a refresh" + where;
    }
    const TagAttribute* href = tag.find(m_page, "href");
    if (m_offline && tag.name == "base" && !tag.inForeign && href != nullptr &&
        isRemoteUrl(href->value(m_page))) {
      found = "a remote base" + where;
    }
  }
  std::string found;

 private:
  std::string_view m_page;
  bool m_offline;
};

// Empty when input sealed at both levels holds to the rules; otherwise what
// broke them.
inline std::string sealProblem(const std::string& input) {
  for (const Sealing level : {Sealing::Sealed, Sealing::Offline}) {
    const std::string what = level == Sealing::Offline ? "offline: " : "sealed: ";
    std::string page = input;
    sealPage(page, {level, false});
    LeftOver left(page, level == Sealing::Offline);
    TagScanner(page, left).run();
    if (!left.found.empty()) return what + left.found + " is left";
    const std::string_view policy = policyTag(level);
    if (std::string_view(page).substr(policyPlace(page), policy.size()) != policy) {
      return what + "the policy tag is not at its place";
    }
    std::string again = page;
    if (sealPage(again, {level, false}).changed() || again != page) {
      return what + "sealing the sealed page changes it";
    }
    // Unwrapping and cleaning first must hold to the same.
    std::string unwrapped = input;
    cleanAndSealPage(unwrapped, RemoveSettings{}, {level, true});
    LeftOver afterCleaning(unwrapped, level == Sealing::Offline);
    TagScanner(unwrapped, afterCleaning).run();
    if (!afterCleaning.found.empty()) {
      return what + "cleaned with noscript unwrapped, " + afterCleaning.found + " is left";
    }
  }
  return {};
}

}  // namespace quillmere::fuzz
