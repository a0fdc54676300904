#pragma once

#include <string>

#include "core/batch/PageFailure.h"

namespace quillmere {

// Why a run is refused before it starts, in one line: an output that would
// land on a source page (OwnSource), or on the cleaned copy of another page
// (SharedOutput). avoidingLayout names a layout that would keep the outputs
// apart ("-s relative"), or is empty.
std::string DescribeClash(const PageFailure& clash, const std::string& avoidingLayout);

}  // namespace quillmere
