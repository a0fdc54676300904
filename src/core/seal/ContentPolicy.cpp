#include "core/seal/ContentPolicy.h"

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

bool IsBlank(char c) {
  return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f';
}

bool StartsTag(std::string_view page, std::size_t p, std::string_view lowerName) {
  if (p + 1 + lowerName.size() >= page.size() || page[p] != '<') return false;
  const char after = page[p + 1 + lowerName.size()];
  return EqualsFolded(page.substr(p + 1, lowerName.size()), lowerName) &&
         (IsBlank(after) || after == '/' || after == '>');
}

class NoVisitor : public TagVisitor {
 public:
  void OnTag(const Tag&) override {}
};

}  // namespace

std::string_view PolicyTag(Sealing level) {
  return level == Sealing::Offline ? kOfflineTag : kSealedTag;
}

std::size_t PolicyPlace(std::string_view page) {
  NoVisitor none;
  TagScanner scanner(page, none);
  std::size_t p = page.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  // Comments, the doctype and processing instructions, then the <html> and
  // <head> start tags, each at most once and in that order.
  int opened = 0;  // 1 after <html>, 2 after <head>
  for (;;) {
    while (p < page.size() && IsBlank(page[p])) ++p;
    if (p + 1 >= page.size() || page[p] != '<') return p;
    std::size_t next = std::string_view::npos;
    if (page[p + 1] == '!' || page[p + 1] == '?') {
      if (opened == 0 || page.substr(p, 4) == "<!--") next = scanner.SkipAt(p);
    } else if (opened == 0 && StartsTag(page, p, "html")) {
      next = scanner.SkipAt(p);
      opened = 1;
    } else if (opened < 2 && StartsTag(page, p, "head")) {
      next = scanner.SkipAt(p);
      opened = 2;
    }
    if (next == std::string_view::npos || next > page.size()) return p;
    p = next;
  }
}

}  // namespace quillmere
