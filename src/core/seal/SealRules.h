#pragma once

#include <string>

#include "core/seal/SealCounts.h"
#include "core/seal/SealSettings.h"

namespace quillmere {

// Seals a cleaned page at settings.level (nothing at Sealing::None), in one
// reading of its tags as the HTML tokenizer reads them:
// - every attribute whose name starts with "on" goes, with the blanks and
//   solidi before it;
// - the value of a URL attribute (href, src, action, formaction, data,
//   xlink:href, background, poster, srcdoc and the like) that is a
//   javascript: or vbscript: URL becomes "#";
// - <meta http-equiv=refresh> goes, and <link> tags that fetch a script to
//   run (modulepreload, import, preload or prefetch as=script);
// - object and applet elements go whole, up to their end tag (without one,
//   their start tag alone), and embed tags;
// - offline, also <link rel=preconnect|dns-prefetch|prefetch|prerender> and
//   <base> whose href is remote;
// - the Content-Security-Policy tag of the level goes where PolicyPlace
//   says, unless it is already there.
// What the tokenizer reads as text stays as it is, and so does every other
// byte.
SealCounts sealPage(std::string& page, const SealSettings& settings);

}  // namespace quillmere
