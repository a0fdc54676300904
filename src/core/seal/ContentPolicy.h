#pragma once

#include <cstddef>
#include <string_view>

#include "core/seal/SealSettings.h"

namespace quillmere {

// The Content-Security-Policy meta tag written into a page sealed at level
// (not None): scripts, plug-ins and <base> forbidden; offline, also every
// load that is not a local file or data: (inline styles stay allowed), and
// form submissions.
std::string_view policyTag(Sealing level);

// Where the tag goes so that every browser honours it: before any content
// of the page, past a byte order mark, blanks, comments, the doctype, the
// page's own <html> and <head> start tags when they come first, so that
// those keep their attributes, and <meta> tags that name the encoding, which
// a browser looks for only near the start.
std::size_t policyPlace(std::string_view page);

}  // namespace quillmere
