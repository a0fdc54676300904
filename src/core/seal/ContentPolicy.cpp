#include "core/seal/ContentPolicy.h"

#include <string>

#include "core/seal/TagScanner.h"

namespace quillmere {

namespace {

constexpr std::string_view kSealedTag =
    "<meta http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'; "
    "object-src 'none'; base-uri 'none'\">";
constexpr std::string_view kOfflineTag =
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
    "script-src 'none'; object-src 'none'; base-uri 'none'; form-action 'none'; "
    "img-src 'self' file: data:; media-src 'self' file: data:; font-src 'self' file: data:; "
    "style-src 'self' file: data: 'unsafe-inline'; frame-src 'self' file:\">";

bool startsTag(std::string_view page, std::size_t p, std::string_view lowerName) {
  if (p + 1 + lowerName.size() >= page.size() || page[p] != '<') return false;
  const char after = page[p + 1 + lowerName.size()];
  return equalsFolded(page.substr(p + 1, lowerName.size()), lowerName) &&
         (isHtmlBlank(after) || after == '/' || after == '>');
}

// Keeps whether the tag read was a <meta> that names the page's encoding.
class CharsetMeta : public TagVisitor {
 public:
  explicit CharsetMeta(std::string_view page) : m_page{page} {}
  void onTag(const Tag& tag) override {
    const TagAttribute* equiv = tag.find(m_page, "http-equiv");
    names = tag.name == "meta" &&
            (tag.find(m_page, "charset") != nullptr ||
             (equiv != nullptr && equalsFolded(equiv->value(m_page), "content-type")));
  }
  bool names = false;

 private:
  std::string_view m_page;
};

}  // namespace

std::string_view policyTag(Sealing level) {
  return level == Sealing::Offline ? kOfflineTag : kSealedTag;
}

std::size_t policyPlace(std::string_view page) {
  CharsetMeta meta(page);
  TagScanner scanner(page, meta);
  std::size_t p = page.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  // Comments, the doctype and processing instructions, then the <html> and
  // <head> start tags, each at most once and in that order.
  int opened = 0;  // 1 after <html>, 2 after <head>
  for (;;) {
    while (p < page.size() && isHtmlBlank(page[p])) ++p;
    if (p + 1 >= page.size() || page[p] != '<') return p;
    std::size_t next = std::string_view::npos;
    if (page[p + 1] == '!' || page[p + 1] == '?') {
      if (opened == 0 || page.substr(p, 4) == "<!--") next = scanner.skipAt(p);
    } else if (opened == 0 && startsTag(page, p, "html")) {
      next = scanner.skipAt(p);
      opened = 1;
    } else if (opened < 2 && startsTag(page, p, "head")) {
      next = scanner.skipAt(p);
      opened = 2;
    } else if (startsTag(page, p, "meta")) {
      // A browser looks for the encoding in the page's first 1024 bytes:
      // the policy goes after the tag that names it.
      next = scanner.skipAt(p);
      if (!meta.names) return p;
    }
    if (next == std::string_view::npos) return p;
    // What reaches the end of the page may be unfinished, and the tag would
    // be inside it: read once more with a byte after it, it reaches that.
    if (next >= page.size()) {
      const std::string longer = std::string(page.substr(p)) + ' ';
      CharsetMeta ignored(longer);
      if (TagScanner(longer, ignored).skipAt(0) == longer.size()) return p;
      return page.size();
    }
    p = next;
  }
}

}  // namespace quillmere
