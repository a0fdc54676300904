#pragma once

#include <QString>

#include <cstdint>

namespace quillmere {

// "http://" and the maker's main web host (a build setting), in lower case.
QString MainSiteAddress();

// The Help menu's two pages for the language whose text offset is given
// (TextOffset): the Chinese sites under "/cn/" and "/big5/", every other
// offset, 0 included, the main site's root.
QString WebsiteAddress(std::uint16_t textOffset);
QString ProductsAddress(std::uint16_t textOffset);

// The support address (a build setting).
QString SupportEmailAddress();

// "mailto:<support address>?subject=Suggestions about Quillmere".
QString SuggestionsMailLink();

}  // namespace quillmere
