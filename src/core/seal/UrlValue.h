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

// True for a URL that reaches another host: one that starts with two
// slashes (either way round), or whose scheme is http, https, ftp, ws or wss.
bool isRemoteUrl(std::string_view raw);

}  // namespace quillmere
