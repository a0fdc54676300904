#pragma once

namespace quillmere {

// How far a cleaned page is sealed against what it could still do when
// opened.
enum class Sealing {
  None,     // the page as the cleaning passes leave it
  Sealed,   // nothing on it can run: no handlers, script URLs, refreshes, plug-ins
  Offline,  // sealed, and it loads nothing from a remote host
};

// What the sealing does; the default does nothing.
struct SealSettings {
  Sealing level = Sealing::None;
  // With a level: noscript blocks lose only their tags and keep what they
  // hold, so the page shows what it shows a reader without scripts.
  bool unwrapNoscript = false;

  bool operator==(const SealSettings&) const = default;
};

}  // namespace quillmere
