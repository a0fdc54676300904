#pragma once

#include <string>
#include <string_view>

namespace quillmere {

// An attribute's value with its character references decoded as far as any
// ASCII byte goes: numeric references with or without ';' and the named ones
// that stand for ASCII blanks, ':' or markup bytes. Every byte the value
// means outside ASCII, a NUL among them, is written as 0x80, so that no
// check below mistakes it for ASCII; other references stay as written, and
// no named reference stands for an ASCII letter or digit.
std::string decodedAttributeValue(std::string_view raw);

// True for a URL that runs script when followed, as browsers read it: after
// its leading blanks and control bytes, with tabs and line breaks dropped
// anywhere, it starts with "javascript:" or "vbscript:" in any case.
bool isScriptUrl(std::string_view raw);

// False for most values that cannot be such a URL: too short, or their first
// byte, which no blank or reference hides, is not the scheme's. A test
// cheaper than matching the attribute's name, made first.
inline bool mayBeScriptUrl(std::string_view raw) {
  if (raw.size() < 9) return false;
  const char first = raw[0];
  return static_cast<unsigned char>(first) <= 0x20 || first == '&' || (first | 0x20) == 'j' ||
         (first | 0x20) == 'v';
}

// True for a URL that reaches another host: one that starts with two
// slashes (either way round), or whose scheme is http, https, ftp, ws or wss.
bool isRemoteUrl(std::string_view raw);

}  // namespace quillmere
