/*
 * Gathers the byte ranges of the noscript tags in one scan, then closes the gaps in place, so the
 * scanner's view never sees moved bytes.
 */
#include "core/seal/NoscriptUnwrap.h"

#include <cstring>
#include <vector>

#include "core/seal/TagScanner.h"
#include "core/text/ByteRange.h"

namespace quillmere {

namespace {

class NoscriptTags : public TagVisitor {
 public:
  void onTag(const Tag& tag) override {
    if (tag.name != "noscript") return;
    cuts.push_back({tag.begin, tag.end});
    if (!tag.endTag) ++opened;
  }

  std::vector<ByteRange> cuts;
  std::int64_t opened = 0;
};

}  // namespace

std::int64_t unwrapNoscript(std::string& page) {
  NoscriptTags tags;
  TagScanner(page, tags).run();
  if (tags.cuts.empty()) return 0;
  char* bytes = page.data();
  std::size_t w = 0, r = 0;
  // Cuts must ascend without overlap, or cut.begin - r wraps around. With cuts 0-10 and 11-22 in
  // 23 bytes, bytes 10 and 22 remain.
  for (const ByteRange& cut : tags.cuts) {
    std::memmove(bytes + w, bytes + r, cut.begin - r);
    w += cut.begin - r;
    r = cut.end;
  }
  std::memmove(bytes + w, bytes + r, page.size() - r);
  page.resize(w + page.size() - r);
  return tags.opened;
}

}  // namespace quillmere
