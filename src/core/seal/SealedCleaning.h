#pragma once

#include <string>

#include "core/seal/SealRules.h"
#include "core/seal/SealSettings.h"
#include "core/text/CleaningPasses.h"

namespace quillmere {

// Cleans a page as CleanPage does and seals the result (see SealPage). With
// a level and unwrapNoscript, the noscript tags go first, so that the
// cleaning passes keep what those blocks held. sealed, when given, receives
// what the sealing did.
BlockCounts cleanAndSealPage(std::string& page, const RemoveSettings& remove,
                             const SealSettings& seal, SealCounts* sealed = nullptr);

}  // namespace quillmere
