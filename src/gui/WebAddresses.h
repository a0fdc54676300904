#pragma once

#include <QString>

#include "i18n/Language.h"

namespace quillmere {

// "http://" and the maker's main web host (a build setting), in lower case.
QString mainSiteAddress();

// The Help menu's two pages in a language: the Chinese sites under "/cn/"
// and "/big5/", every other language the main site's root.
QString websiteAddress(Language language);
QString productsAddress(Language language);

// The support address (a build setting).
QString supportEmailAddress();

// "mailto:<support address>?subject=Suggestions about Quillmere".
QString suggestionsMailLink();

}  // namespace quillmere
