#pragma once

#include <cstdint>

namespace quillmere {

// What sealing took out of a page, or, summed, out of the pages of a run.
struct SealCounts {
  std::int64_t handlers = 0;    // event-handler attributes
  std::int64_t scriptUrls = 0;  // javascript: and vbscript: URLs made "#"
  std::int64_t tags = 0;        // refreshes, script preloads; offline: remote hints and <base>
  std::int64_t plugins = 0;     // object, embed and applet elements
  std::int64_t unwrapped = 0;   // noscript blocks that lost only their tags (CleanAndSealPage)
  std::int64_t policies = 0;    // Content-Security-Policy tags written: 0 or 1 for a page

  bool changed() const { return handlers + scriptUrls + tags + plugins + unwrapped + policies > 0; }
  SealCounts& operator+=(const SealCounts& other) {
    handlers += other.handlers;
    scriptUrls += other.scriptUrls;
    tags += other.tags;
    plugins += other.plugins;
    unwrapped += other.unwrapped;
    policies += other.policies;
    return *this;
  }
  bool operator==(const SealCounts&) const = default;
};

}  // namespace quillmere
