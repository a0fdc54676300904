#pragma once

#include <QString>

namespace quillmere {

// "http://" and the maker's main web host (a build setting), in lower case.
QString MakerSiteAddress();

}  // namespace quillmere
